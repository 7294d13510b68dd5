#ifndef PRINTQUALITYSETTINGS_SRC_INTERNAL_ENUM_TABLE_H_
#define PRINTQUALITYSETTINGS_SRC_INTERNAL_ENUM_TABLE_H_

// The library's view of each enumeration's texts. The names are the public
// list of printqualitysettings/enumerators.h; this adds the type's name, for
// the tools, fuzzers and benchmarks that show it.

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
        enumerators_internal::UnknownText(Type());         \
  };
PRINTQUALITYSETTINGS_FOR_EACH_SETTING(PRINTQUALITYSETTINGS_ENUM_TABLE)
#undef PRINTQUALITYSETTINGS_ENUM_TABLE

// The settings types in the list's order, for code that visits all of them.
#define PRINTQUALITYSETTINGS_AS_TUPLE(Type, report_line) std::tuple<Type>(),
using AllEnums = decltype(std::tuple_cat(PRINTQUALITYSETTINGS_FOR_EACH_SETTING(
    PRINTQUALITYSETTINGS_AS_TUPLE) std::tuple<>()));
#undef PRINTQUALITYSETTINGS_AS_TUPLE

}  // namespace kiv::iface::printqualitysettings::internal

#endif  // PRINTQUALITYSETTINGS_SRC_INTERNAL_ENUM_TABLE_H_
