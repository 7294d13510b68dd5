// pqs list: the enumerations with their numbers and names.

#include "pqs/list_command.h"

#include <cstdint>
#include <string>
#include <tuple>

#include "internal/enum_table.h"
#include "pqs/errors.h"
#include "printqualitysettings/enumerators.h"

namespace kiv::iface::printqualitysettings::tools {
namespace {

// Takes the type's name and its fallback text from EnumTable and the enumerators, in their own
// order, from Enumerators. The cast turns each one into the number that std::to_string prints.
template <typename E>
void ListEnum(std::ostream& out) {
  using Table = internal::EnumTable<E>;
  out << Table::kTypeName << '\n';
  for (const Enumerator<E>& enumerator : Enumerators<E>()) {
    out << "  " << std::to_string(static_cast<std::int32_t>(enumerator.value))
        << ' ' << enumerator.name << '\n';
  }
  out << "  any other number: " << Table::kUnknown << '\n';
}

// The tuple pointer is there only so that E... can be deduced from its type. It is never
// dereferenced, so RunList passes null. The comma fold runs left to right, which keeps the tuple's
// order, and `first` puts an empty line between two enumerations but none before the first.
template <typename... E>
void ListEnums(std::ostream& out, std::tuple<E...>*) {
  bool first = true;
  ((out << (first ? "" : "\n"), first = false, ListEnum<E>(out)), ...);
}

}  // namespace

void ListHelp(std::ostream& out) {
  out << "Usage: pqs list\n"
         "\n"
         "Prints each print-quality enumeration, in its fixed order, with the\n"
         "number and name of every enumerator and the text that any other\n"
         "number shows as.\n"
         "\n";
  PrintOptions(out, kList);
}

void RunList(const CommandLine& line, Input&, std::ostream& out) {
  if (!line.operands.empty()) {
    throw UsageError("list takes no arguments", "list");
  }
  ListEnums(out, static_cast<internal::AllEnums*>(nullptr));
}

}  // namespace kiv::iface::printqualitysettings::tools
