// The settings types are one list, checked at compile time: the library's
// (src/internal/settings_types.h) names the same types in the same order as
// the tests' own (tests/support/settings_types.h), which names the types of
// the public headers. The compiler checks the declarations themselves: a
// row of the library's list that a public header lacks fails the library's
// build where it defines or checks that type (src/internal/enum_table.h,
// src/printqualitysettings_*.cpp).
//
// This file is compiled before the library, so that a public type whose row
// is missing from the library's list fails the build here, naming the list
// and, in the context of the error, the type, rather than at a link against
// the library for want of the type's definitions.

#include <tuple>
#include <type_traits>

#include "internal/enum_table.h"
#include "support/settings_types.h"

namespace {

namespace pqs = kiv::iface::printqualitysettings;

using TheLibrarysList = pqs::internal::AllEnums;
using TheTestsList = printqualitysettings_test::SettingsTypes<std::tuple>;

template <typename E, typename List>
struct IsListed;
template <typename E, typename... Types>
struct IsListed<E, std::tuple<Types...>>
    : std::disjunction<std::is_same<E, Types>...> {};

// The type E of the tests' list has its row in the library's (the error's
// context names E).
template <typename E>
constexpr bool HasItsRowInTheLibrarysList() {
  static_assert(IsListed<E, TheLibrarysList>::value,
                "src/internal/settings_types.h has no row for this type of "
                "tests/support/settings_types.h (E, above)");
  return true;
}

// The type E of the library's list has its row in the tests'.
template <typename E>
constexpr bool HasItsRowInTheTestsList() {
  static_assert(IsListed<E, TheTestsList>::value,
                "tests/support/settings_types.h has no row for this type of "
                "src/internal/settings_types.h (E, above)");
  return true;
}

template <typename... E>
constexpr bool EachHasItsRowInTheLibrarysList(std::tuple<E...>*) {
  return (HasItsRowInTheLibrarysList<E>() && ...);
}
template <typename... E>
constexpr bool EachHasItsRowInTheTestsList(std::tuple<E...>*) {
  return (HasItsRowInTheTestsList<E>() && ...);
}

static_assert(
    EachHasItsRowInTheLibrarysList(static_cast<TheTestsList*>(nullptr)));
static_assert(
    EachHasItsRowInTheTestsList(static_cast<TheLibrarysList*>(nullptr)));
static_assert(std::is_same_v<TheTestsList, TheLibrarysList>,
              "src/internal/settings_types.h and "
              "tests/support/settings_types.h do not list the settings "
              "types in the same order");

}  // namespace
