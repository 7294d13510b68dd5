// The checked look-ups of enumerators.h: TryFromString, TryFromNumber and
// IsEnumerator, against the tests' own list of numbers and names, in
// constant expressions and at run time. A constant expression can neither
// allocate nor call the diagnostics library, so the static_asserts show that
// no look-up does either; against the stand-ins, a report would also fail
// the run-time cases (support/no_reports.cpp).

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "printqualitysettings/printqualitysettings.h"
#include "support/expected_enum_texts.h"
#include "support/settings_types.h"

namespace pqs = kiv::iface::printqualitysettings;

namespace {

using namespace std::string_literals;
using printqualitysettings_test::ExpectedTexts;

// The numbers next to a list of `count` enumerators and the extremes: none
// of them is an enumerator.
std::vector<std::int32_t> NumbersOutside(std::size_t count) {
  const auto n = static_cast<std::int32_t>(count);
  return {-1, n, n + 1, INT32_MIN, INT32_MAX};
}

// Every name of every settings type other than E.
template <typename E, typename... Other>
std::vector<std::string_view> NamesOfOtherTypes(std::tuple<Other...>*) {
  std::vector<std::string_view> names;
  const auto add = [&names](const auto& rows) {
    for (const auto& row : rows) names.push_back(row.name);
  };
  ((std::is_same_v<E, Other> ? void() : add(ExpectedTexts<Other>::kRows)), ...);
  return names;
}

// The texts that FromString reports and that must name nothing here: each
// name in another case, with white space or a line end around it, a letter
// short or with a NUL after it; the empty text, digits, the type's unknown
// text and every other type's names.
template <typename E>
std::vector<std::string> NearMisses() {
  std::vector<std::string> texts = {""s,
                                    " "s,
                                    "\n"s,
                                    "\0"s,
                                    "0"s,
                                    "1"s,
                                    std::string(ExpectedTexts<E>::kUnknown)};
  for (const auto& row : ExpectedTexts<E>::kRows) {
    const std::string name(row.name);
    std::string lower = name;
    for (char& c : lower) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    texts.push_back(lower);
    texts.push_back(lower.substr(0, 1) + name.substr(1));
    texts.push_back(name.substr(0, name.size() - 1) +
                    lower.substr(lower.size() - 1));
    texts.push_back(" " + name);
    texts.push_back(name + " ");
    texts.push_back(name + "\n");
    texts.push_back(name.substr(0, name.size() - 1));
    texts.push_back(name + "\0"s);
    texts.push_back(name + name);
  }
  for (const std::string_view name : NamesOfOtherTypes<E>(
           static_cast<printqualitysettings_test::SettingsTypes<std::tuple>*>(
               nullptr))) {
    texts.emplace_back(name);
  }
  return texts;
}

template <typename E>
class EnumeratorLookupTest : public ::testing::Test {};

using AllEnums = printqualitysettings_test::SettingsTypes<::testing::Types>;
TYPED_TEST_SUITE(EnumeratorLookupTest, AllEnums);

TYPED_TEST(EnumeratorLookupTest, EveryNameAndNumberIsItsEnumerator) {
  for (const auto& row : ExpectedTexts<TypeParam>::kRows) {
    SCOPED_TRACE(row.name);
    const auto value = static_cast<TypeParam>(row.number);
    EXPECT_EQ(pqs::TryFromString<TypeParam>(row.name), value);
    // A std::string, as a caller's text often is, converts.
    EXPECT_EQ(pqs::TryFromString<TypeParam>(std::string(row.name)), value);
    EXPECT_EQ(pqs::TryFromNumber<TypeParam>(row.number), value);
    EXPECT_TRUE(pqs::IsEnumerator(value));
  }
}

TYPED_TEST(EnumeratorLookupTest, NearMissesNameNothing) {
  for (const std::string& text : NearMisses<TypeParam>()) {
    SCOPED_TRACE(testing::PrintToString(text));
    EXPECT_EQ(pqs::TryFromString<TypeParam>(text), std::nullopt);
  }
}

TYPED_TEST(EnumeratorLookupTest, NumbersOutsideTheListAreNone) {
  for (const std::int32_t number :
       NumbersOutside(std::size(ExpectedTexts<TypeParam>::kRows))) {
    SCOPED_TRACE(number);
    EXPECT_EQ(pqs::TryFromNumber<TypeParam>(number), std::nullopt);
    EXPECT_FALSE(pqs::IsEnumerator(static_cast<TypeParam>(number)));
  }
}

// The same in constant expressions, for every type: the whole list, then
// the empty text, a name of the list's next type and the numbers outside.
template <typename E>
constexpr bool LooksUpTheListAtCompileTime() {
  static_assert(
      std::is_same_v<decltype(pqs::TryFromString<E>("")), std::optional<E>>);
  static_assert(
      std::is_same_v<decltype(pqs::TryFromNumber<E>(0)), std::optional<E>>);
  // A string_view given, so that only the look-up is asked about: libc++'s
  // string_view from a C string is not noexcept.
  constexpr std::string_view kNoText;
  static_assert(noexcept(pqs::TryFromString<E>(kNoText)));
  static_assert(noexcept(pqs::TryFromNumber<E>(0)));
  static_assert(noexcept(pqs::IsEnumerator(E{})));
  constexpr auto& kRows = ExpectedTexts<E>::kRows;
  for (const auto& row : kRows) {
    const auto value = static_cast<E>(row.number);
    if (pqs::TryFromString<E>(row.name) != value ||
        pqs::TryFromNumber<E>(row.number) != value ||
        !pqs::IsEnumerator(value)) {
      return false;
    }
  }
  const auto n = static_cast<std::int32_t>(std::size(kRows));
  for (const std::int32_t number : {-1, n, n + 1, INT32_MIN, INT32_MAX}) {
    if (pqs::TryFromNumber<E>(number) ||
        pqs::IsEnumerator(static_cast<E>(number))) {
      return false;
    }
  }
  return !pqs::TryFromString<E>("") &&
         !pqs::TryFromString<E>(kRows[0].name.substr(1));
}

template <typename... E>
constexpr bool LooksUpEveryListAtCompileTime(std::tuple<E...>*) {
  return (LooksUpTheListAtCompileTime<E>() && ...);
}
static_assert(LooksUpEveryListAtCompileTime(
    static_cast<printqualitysettings_test::SettingsTypes<std::tuple>*>(
        nullptr)));

// Another type's name is none of this one's, in a constant expression too.
static_assert(
    !pqs::TryFromString<pqs::RenderingIntent>("IMAGEMOIREREDUCTION_OFF"));
static_assert(pqs::TryFromString<pqs::ImageMoireReduction>(
                  "IMAGEMOIREREDUCTION_STRONGER") ==
              pqs::IMAGEMOIREREDUCTION_STRONGER);

}  // namespace
