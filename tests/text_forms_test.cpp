// The enumerations' text forms that make no fatal report, needing nothing of
// the diagnostics library, so that they run against any platform: every
// enumerator as its name in both directions, and values outside the list as
// the type's unknown text. The reports, and the streams' width and state, are
// in enum_text_test.cpp, which needs the stand-ins.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "printqualitysettings/printqualitysettings.h"
#include "support/expected_enum_texts.h"
#include "support/settings_types.h"

namespace pqs = kiv::iface::printqualitysettings;

namespace {

template <typename E>
class TextFormsTest : public ::testing::Test {};

using AllEnums = printqualitysettings_test::SettingsTypes<::testing::Types>;
TYPED_TEST_SUITE(TextFormsTest, AllEnums);

TYPED_TEST(TextFormsTest, EveryEnumeratorIsItsNameBothWays) {
  using Want = printqualitysettings_test::ExpectedTexts<TypeParam>;
  for (const auto& named : Want::kNamed) {
    SCOPED_TRACE(named.name);
    const std::string name(named.name);
    EXPECT_EQ(pqs::ToString(named.value), name);
    std::ostringstream out;
    std::ostream& returned = out << named.value;
    EXPECT_EQ(&returned, &out);
    EXPECT_EQ(out.str(), name);
    EXPECT_TRUE(out.good());
    EXPECT_EQ(pqs::FromString<TypeParam>(name), named.value);
    std::istringstream in(name);
    auto extracted = static_cast<TypeParam>(-1);
    in >> extracted;
    EXPECT_EQ(extracted, named.value);
  }
}

// Either side of the list, and the extremes.
TYPED_TEST(TextFormsTest, ValuesOutsideTheListAreTheUnknownText) {
  using Want = printqualitysettings_test::ExpectedTexts<TypeParam>;
  const auto count = static_cast<std::int32_t>(Want::kNamed.size());
  for (const std::int32_t number :
       {-1, count, count + 1, 100, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(number);
    const auto value = static_cast<TypeParam>(number);
    EXPECT_EQ(pqs::ToString(value), Want::kUnknown);
    std::ostringstream out;
    out << value;
    EXPECT_EQ(out.str(), Want::kUnknown);
  }
}

}  // namespace
