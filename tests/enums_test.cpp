// The numbering of the settings, which both ends of a connection rely
// on, and that any 32-bit value can be held.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>

#include "printqualitysettings/printqualitysettings.h"
#include "support/expected_enum_texts.h"
#include "support/settings_types.h"

namespace pqs = kiv::iface::printqualitysettings;

namespace {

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

// Every enumerator of the tests' own texts is numbered by its position there,
// which is its position in its list.
template <typename E>
void ExpectValuesArePositions() {
  const auto& named = printqualitysettings_test::ExpectedTexts<E>::kNamed;
  for (std::size_t i = 0; i < named.size(); ++i) {
    EXPECT_EQ(static_cast<std::int32_t>(named[i].value),
              static_cast<std::int32_t>(i))
        << named[i].name;
  }
}

TEST(EnumeratorTest, ValueIsPositionInItsList) {
  std::apply(
      [](auto... type) { (ExpectValuesArePositions<decltype(type)>(), ...); },
      printqualitysettings_test::SettingsTypes<std::tuple>{});
}

}  // namespace
