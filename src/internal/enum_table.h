#ifndef PRINTQUALITYSETTINGS_SRC_INTERNAL_ENUM_TABLE_H_
#define PRINTQUALITYSETTINGS_SRC_INTERNAL_ENUM_TABLE_H_

// The library's view of each enumeration's texts. The names are the public
// list of printqualitysettings/enumerators.h; this adds the type's name. The
// stream insertion, FromString, the fatal report and the tools all read
// these tables, so a type differs from another only in its row of the
// settings list and its switch in enumerators.h.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>

#include "internal/settings_types.h"
#include "printqualitysettings/enumerators.h"
#include "printqualitysettings/enums.h"

namespace kiv::iface::printqualitysettings::internal {

// EnumTable<E> has, for each print-quality enumeration E:
//   kTypeName     the type's name, as in the source
//   kUnknown      the text of any value that is no enumerator
// Every text views a string literal, so .data() is NUL-terminated.
template <typename E>
struct EnumTable;

#define PRINTQUALITYSETTINGS_ENUM_TABLE(Type, report_line) \
  template <>                                              \
  struct EnumTable<Type> {                                 \
    static constexpr std::string_view kTypeName = #Type;   \
    static constexpr std::string_view kUnknown =           \
        enumerators_internal::UnknownText(Type{});         \
  };
PRINTQUALITYSETTINGS_FOR_EACH_SETTING(PRINTQUALITYSETTINGS_ENUM_TABLE)
#undef PRINTQUALITYSETTINGS_ENUM_TABLE

// The settings types in the list's order, for code that visits all of them.
#define PRINTQUALITYSETTINGS_AS_TUPLE(Type, report_line) std::tuple<Type>(),
using AllEnums = decltype(std::tuple_cat(PRINTQUALITYSETTINGS_FOR_EACH_SETTING(
    PRINTQUALITYSETTINGS_AS_TUPLE) std::tuple<>()));
#undef PRINTQUALITYSETTINGS_AS_TUPLE

// Whether `name` is the type name in upper case, an underscore and a choice.
constexpr bool HasEnumeratorPrefix(std::string_view name,
                                   std::string_view type_name) noexcept {
  if (name.size() <= type_name.size() + 1) return false;
  for (std::size_t i = 0; i < type_name.size(); ++i) {
    const char c = type_name[i];
    const char upper =
        c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (name[i] != upper) return false;
  }
  return name[type_name.size()] == '_';
}

// Every name of a type carries its type's name, so that a case pasted into
// the wrong switch cannot stay there.
template <typename E>
constexpr bool NamesCarryTheirTypeName() noexcept {
  constexpr auto kList = Enumerators<E>();
  if (kList.empty()) return false;
  for (const Enumerator<E>& enumerator : kList) {
    if (!HasEnumeratorPrefix(enumerator.name, EnumTable<E>::kTypeName)) {
      return false;
    }
  }
  return true;
}

// The text of values outside the list is "unknown " and the type's name.
template <typename E>
constexpr bool UnknownTextNamesItsType() noexcept {
  constexpr std::string_view kWord = "unknown ";
  const std::string_view text = EnumTable<E>::kUnknown;
  return text.substr(0, kWord.size()) == kWord &&
         text.substr(kWord.size()) == EnumTable<E>::kTypeName;
}

// Each type of the settings list has its switch in enumerators.h, and the
// texts there fit the type.
#define PRINTQUALITYSETTINGS_CHECK_TEXTS(Type, report_line)               \
  static_assert(enumerators_internal::IsSettingsType<Type>::value,        \
                "printqualitysettings/enumerators.h has no Name(" #Type   \
                ") switch");                                              \
  static_assert(NamesCarryTheirTypeName<Type>(),                          \
                "Name(" #Type                                             \
                ") in enumerators.h is empty at 0 or has a name without " \
                "the prefix of " #Type);                                  \
  static_assert(UnknownTextNamesItsType<Type>(),                          \
                "UnknownText(" #Type                                      \
                ") in enumerators.h is not \"unknown " #Type "\"");
PRINTQUALITYSETTINGS_FOR_EACH_SETTING(PRINTQUALITYSETTINGS_CHECK_TEXTS)
#undef PRINTQUALITYSETTINGS_CHECK_TEXTS

}  // namespace kiv::iface::printqualitysettings::internal

#endif  // PRINTQUALITYSETTINGS_SRC_INTERNAL_ENUM_TABLE_H_
