// The fmt formatter of the settings types: the text operator<< inserts, laid
// out by fmt's format for a text exactly as a stream lays it out with the same
// fill, width and adjustment (centring, which a stream cannot do, by hand),
// and every format that has no meaning for a name refused.

#include "printqualitysettings/fmt.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <iomanip>
#include <ios>
#include <sstream>
#include <string>
#include <vector>

#include "printqualitysettings/printqualitysettings.h"
#include "support/expected_enum_texts.h"
#include "support/settings_types.h"

namespace pqs = kiv::iface::printqualitysettings;

namespace {

// Each enumerator of E and values outside its list, from the tests' own list.
template <typename E>
std::vector<E> ValuesToFormat() {
  std::vector<E> values;
  const auto& rows = printqualitysettings_test::ExpectedTexts<E>::kRows;
  for (const auto& row : rows) values.push_back(static_cast<E>(row.number));
  const auto count = static_cast<std::int32_t>(std::size(rows));
  for (const std::int32_t number :
       {-1, count, count + 1, INT32_MIN, INT32_MAX}) {
    values.push_back(static_cast<E>(number));
  }
  return values;
}

template <typename E>
class FmtFormatterTest : public ::testing::Test {};

using AllEnums = printqualitysettings_test::SettingsTypes<::testing::Types>;
TYPED_TEST_SUITE(FmtFormatterTest, AllEnums);

TYPED_TEST(FmtFormatterTest, WritesWhatTheStreamInsertionWrites) {
  for (const TypeParam value : ValuesToFormat<TypeParam>()) {
    std::ostringstream stream;
    stream << value;
    EXPECT_EQ(fmt::format("{}", value), stream.str())
        << static_cast<std::int32_t>(value);
    EXPECT_EQ(fmt::to_string(value), stream.str());
  }
}

enum class Adjust { kNone, kLeft, kRight, kCentre };

// A format and the stream settings that lay the text out alike. The format may
// take its width from the next argument, which is always 30.
struct SpecCase {
  const char* format;
  char fill;
  int width;
  Adjust adjust;
};

constexpr SpecCase kSpecCases[] = {
    {"{}", ' ', 0, Adjust::kNone},
    {"{:s}", ' ', 0, Adjust::kNone},
    {"{:^}", ' ', 0, Adjust::kNone},
    // A text's default alignment in fmt is left.
    {"{:30}", ' ', 30, Adjust::kLeft},
    {"{:<30}", ' ', 30, Adjust::kLeft},
    {"{:>30}", ' ', 30, Adjust::kRight},
    {"{:^30}", ' ', 30, Adjust::kCentre},
    {"{:*<30}", '*', 30, Adjust::kLeft},
    {"{:*>30s}", '*', 30, Adjust::kRight},
    {"{:*^40}", '*', 40, Adjust::kCentre},
    {"{:*^31}", '*', 31, Adjust::kCentre},  // the odd character goes right
    // A fill that looks a precision, with each alignment, with and without
    // a width.
    {"{:.^30}", '.', 30, Adjust::kCentre},
    {"{:.<30}", '.', 30, Adjust::kLeft},
    {"{:.>30}", '.', 30, Adjust::kRight},
    {"{:.>{}}", '.', 30, Adjust::kRight},
    {"{:.^}", ' ', 0, Adjust::kNone},
    {"{:.<s}", ' ', 0, Adjust::kNone},
    {"{:.>}", ' ', 0, Adjust::kNone},
    {"{:<<30}", '<', 30, Adjust::kLeft},
    {"{:*>{}}", '*', 30, Adjust::kRight},
    {"{:-^{}}", '-', 30, Adjust::kCentre},
    {"{:>5}", ' ', 5, Adjust::kRight},  // narrower than every text
    {"{:>100}", ' ', 100, Adjust::kRight},
};

// What a stream writes with the case's fill, width and adjustment; centred
// by hand, with the odd fill character on the right as fmt puts it.
template <typename E>
std::string StreamLayout(E value, const SpecCase& layout) {
  std::ostringstream stream;
  stream.fill(layout.fill);
  if (layout.adjust == Adjust::kCentre) {
    stream << value;
    const std::string text = stream.str();
    const auto padding =
        text.size() < static_cast<std::size_t>(layout.width)
            ? static_cast<std::size_t>(layout.width) - text.size()
            : 0;
    return std::string(padding / 2, layout.fill) + text +
           std::string(padding - padding / 2, layout.fill);
  }
  if (layout.adjust == Adjust::kLeft) stream << std::left;
  if (layout.adjust == Adjust::kRight) stream << std::right;
  stream << std::setw(layout.width) << value;
  return stream.str();
}

TYPED_TEST(FmtFormatterTest, LaysTheTextOutAsAStreamDoes) {
  for (const SpecCase& layout : kSpecCases) {
    for (const TypeParam value : ValuesToFormat<TypeParam>()) {
      EXPECT_EQ(fmt::format(fmt::runtime(layout.format), value, 30),
                StreamLayout(value, layout))
          << layout.format << " of " << static_cast<std::int32_t>(value);
    }
  }
}

// Formats that fmt takes for some type but that mean nothing for a name. Where
// fmt checks the format string at compile time these fail the build
// (tests/compile_fail/refused.cpp); at run time they throw.
constexpr const char* kRefusedSpecs[] = {
    "{:d}",  "{:x}",  "{:c}",     "{:p}",       "{:e}",   "{:?}",    "{:<?}",
    "{:.3}", "{:.0}", "{:>30.3}", "{:*^30.3s}", "{:.{}}", "{:.^.3}", "{:+}",
    "{:-}",  "{: }",  "{:#}",     "{:030}",     "{:L}",   "{:=30}",  "{:{<30}",
};

TYPED_TEST(FmtFormatterTest, RefusesASpecThatMeansNothingForAName) {
  const auto value = static_cast<TypeParam>(0);
  for (const char* format : kRefusedSpecs) {
    EXPECT_THROW(static_cast<void>(fmt::format(fmt::runtime(format), value, 3)),
                 fmt::format_error)
        << format;
  }
}

// The two refusals that are the formatter's own, and one of fmt's.
TEST(FmtFormatterTest, ARefusalSaysWhy) {
  constexpr struct {
    const char* format;
    const char* message;
  } kCases[] = {
      {"{:>30.3}", "a print-quality setting takes no precision"},
      {"{:*^?}", "a print-quality setting takes no '?'"},
      {"{:d}", "invalid type specifier"},
  };
  for (const auto& refused : kCases) {
    try {
      static_cast<void>(fmt::format(fmt::runtime(refused.format),
                                    pqs::RENDERINGINTENT_ABSOLUTE));
      ADD_FAILURE() << refused.format << " was taken";
    } catch (const fmt::format_error& error) {
      EXPECT_STREQ(error.what(), refused.message) << refused.format;
    }
  }
}

// A fill of more than one byte is one character: it pads as one.
TEST(FmtFormatterTest, TakesAFillOfMoreThanOneByte) {
  EXPECT_EQ(fmt::format("{:\xC3\xA9<27}", pqs::RENDERINGINTENT_ABSOLUTE),
            "RENDERINGINTENT_ABSOLUTE\xC3\xA9\xC3\xA9\xC3\xA9");
}

}  // namespace
