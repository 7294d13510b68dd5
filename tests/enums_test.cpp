// The numbering of the settings, which both ends of a connection rely
// on, and that any 32-bit value can be held.

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

#include "printqualitysettings/printqualitysettings.h"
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
  for (const std::int32_t number : {-1, 3, 4, 16, INT32_MIN, INT32_MAX}) {
    const auto value = static_cast<TypeParam>(number);
    EXPECT_EQ(static_cast<std::int32_t>(value), number);
  }
}

struct EnumeratorCase {
  const char* name;
  std::int32_t value;
  std::int32_t expected;
};

// Every enumerator, by the number its position in its list gives it.
const EnumeratorCase kEnumerators[] = {
    {"BLACKPOINTCOMPENSATION_OFF", pqs::BLACKPOINTCOMPENSATION_OFF, 0},
    {"BLACKPOINTCOMPENSATION_ADOBE", pqs::BLACKPOINTCOMPENSATION_ADOBE, 1},
    {"BLACKPOINTCOMPENSATION_KIV", pqs::BLACKPOINTCOMPENSATION_KIV, 2},
    {"IMAGEMOIREREDUCTION_OFF", pqs::IMAGEMOIREREDUCTION_OFF, 0},
    {"IMAGEMOIREREDUCTION_NORMAL", pqs::IMAGEMOIREREDUCTION_NORMAL, 1},
    {"IMAGEMOIREREDUCTION_STRONG", pqs::IMAGEMOIREREDUCTION_STRONG, 2},
    {"IMAGEMOIREREDUCTION_STRONGER", pqs::IMAGEMOIREREDUCTION_STRONGER, 3},
    {"FORCEBLACKOVERPRINT_NONE", pqs::FORCEBLACKOVERPRINT_NONE, 0},
    {"FORCEBLACKOVERPRINT_TEXT", pqs::FORCEBLACKOVERPRINT_TEXT, 1},
    {"FORCEBLACKOVERPRINT_TEXT_AND_GRAPHICS",
     pqs::FORCEBLACKOVERPRINT_TEXT_AND_GRAPHICS, 2},
    {"FORCEBLACKOVERPRINT_DISABLE_OVERPRINT_TEXT",
     pqs::FORCEBLACKOVERPRINT_DISABLE_OVERPRINT_TEXT, 3},
    {"OVERRULEEMBEDDEDPROFILEINTENT_OFF",
     pqs::OVERRULEEMBEDDEDPROFILEINTENT_OFF, 0},
    {"OVERRULEEMBEDDEDPROFILEINTENT_RENDERING_INTENT",
     pqs::OVERRULEEMBEDDEDPROFILEINTENT_RENDERING_INTENT, 1},
    {"OVERRULEEMBEDDEDPROFILEINTENT_PROFILE_AND_RENDERING_INTENT",
     pqs::OVERRULEEMBEDDEDPROFILEINTENT_PROFILE_AND_RENDERING_INTENT, 2},
    {"RENDERINGINTENT_PERCEPTUAL", pqs::RENDERINGINTENT_PERCEPTUAL, 0},
    {"RENDERINGINTENT_RELATIVE", pqs::RENDERINGINTENT_RELATIVE, 1},
    {"RENDERINGINTENT_SATURATION", pqs::RENDERINGINTENT_SATURATION, 2},
    {"RENDERINGINTENT_ABSOLUTE", pqs::RENDERINGINTENT_ABSOLUTE, 3},
};

TEST(EnumeratorTest, ValueIsPositionInItsList) {
  for (const auto& row : kEnumerators) {
    EXPECT_EQ(row.value, row.expected) << row.name;
  }
}

}  // namespace
