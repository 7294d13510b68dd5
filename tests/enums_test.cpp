// The settings types, the numbering of their enumerators, which both ends
// of a connection rely on, the list of each type's enumerators, and that any
// 32-bit value can be held.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <tuple>
#include <type_traits>

#include "internal/enum_table.h"
#include "printqualitysettings/printqualitysettings.h"
#include "support/expected_enum_texts.h"
#include "support/settings_types.h"

namespace pqs = kiv::iface::printqualitysettings;

namespace {

// The tests' own list of the settings types is the library's, in its order.
// (The configure step holds the library's list against enums.h.) On a
// mismatch the error's context shows both lists.
template <typename TheTestsList, typename TheLibrarysList>
constexpr bool ListTheSameTypes() {
  static_assert(std::is_same_v<TheTestsList, TheLibrarysList>,
                "tests/support/settings_types.h does not list the settings "
                "types of src/internal/settings_types.h in their order");
  return true;
}
static_assert(
    ListTheSameTypes<printqualitysettings_test::SettingsTypes<std::tuple>,
                     pqs::internal::AllEnums>());

template <typename E>
class EnumRepresentationTest : public ::testing::Test {};

using AllEnums = printqualitysettings_test::SettingsTypes<::testing::Types>;
TYPED_TEST_SUITE(EnumRepresentationTest, AllEnums);

TYPED_TEST(EnumRepresentationTest, IsFourBytesOverASigned32BitInteger) {
  static_assert(
      std::is_same_v<std::underlying_type_t<TypeParam>, std::int32_t>);
  static_assert(sizeof(TypeParam) == 4);
}

TYPED_TEST(EnumRepresentationTest, HoldsValuesOutsideItsListUnchanged) {
  const auto count = static_cast<std::int32_t>(
      printqualitysettings_test::ExpectedTexts<TypeParam>::kNamed.size());
  for (const std::int32_t number :
       {-1, count, count + 1, 16, INT32_MIN, INT32_MAX}) {
    const auto value = static_cast<TypeParam>(number);
    EXPECT_EQ(static_cast<std::int32_t>(value), number);
  }
}

// Enumerators<E>() is the tests' own list, row for row: each enumerator's
// value is the literal wire number there, which is its position, and its
// name the name there. Since the library takes each name from its
// enumerator's identifier, this pins the numbers of enums.h too.
TYPED_TEST(EnumRepresentationTest, EnumeratorsAreTheListOfNumbersAndNames) {
  constexpr auto kList = pqs::Enumerators<TypeParam>();  // a constant
  const auto& rows = printqualitysettings_test::ExpectedTexts<TypeParam>::kRows;
  ASSERT_EQ(kList.size(), std::size(rows));
  for (std::size_t i = 0; i < kList.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(rows[i].number, static_cast<std::int32_t>(i));
    EXPECT_EQ(static_cast<std::int32_t>(kList[i].value), rows[i].number);
    EXPECT_EQ(kList[i].name, rows[i].name);
    // The name views a NUL-terminated literal.
    EXPECT_EQ(kList[i].name.data()[kList[i].name.size()], '\0');
  }
}

// The list is a constant expression, its length that of the tests' list.
template <typename... E>
constexpr bool ListsAreAsLongAsTheTests(std::tuple<E...>*) {
  return ((pqs::Enumerators<E>().size() ==
           std::size(printqualitysettings_test::ExpectedTexts<E>::kRows)) &&
          ...);
}
static_assert(ListsAreAsLongAsTheTests(
    static_cast<printqualitysettings_test::SettingsTypes<std::tuple>*>(
        nullptr)));

}  // namespace
