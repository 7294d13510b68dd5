// ToString for every value type of the interface: the text a fresh,
// default output string stream gives under the global locale of the call.
// The enumerations' texts are in text_forms_test.cpp.

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstddef>
#include <limits>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "printqualitysettings/printqualitysettings.h"
#include "support/global_locale_guard.h"
#include "support/grouped_digits.h"

namespace pqs = kiv::iface::printqualitysettings;

namespace {

using namespace std::string_literals;

// The code becomes the byte itself, not its decimal digits: 65 gives "A", while the digit
// character '0' (48) gives "0".
TEST(ToStringTest, UnsignedCharIsOneCharacterWithThatCode) {
  struct Case {
    unsigned char value;
    // A std::string rather than a C string, because the text for 0 is one NUL byte; read as a C
    // string it would end at once and compare as empty.
    std::string expected;
  };
  const Case kCases[] = {
      {65, "A"},      {48, "0"},  {0, "\0"s},   {200, "\xc8"s},
      {255, "\xff"s}, {' ', " "}, {'\n', "\n"}, {'%', "%"},
  };
  for (const Case& row : kCases) {
    // The cast makes a failure show the code as a number instead of a raw, perhaps unprintable,
    // character.
    EXPECT_EQ(pqs::ToString<unsigned char>(row.value), row.expected)
        << static_cast<int>(row.value);
  }
}

TEST(ToStringTest, BoolIsOneOrZero) {
  EXPECT_EQ(pqs::ToString<bool>(true), "1");
  EXPECT_EQ(pqs::ToString<bool>(false), "0");
}

TEST(ToStringTest, IntIsPlainDecimal) {
  struct Case {
    int value;
    const char* expected;
  };
  // INT_MIN has no positive counterpart in int, so a conversion that negates first and then writes
  // digits would overflow on it.
  const Case kCases[] = {
      {0, "0"},
      {7, "7"},
      {-42, "-42"},
      {1000000, "1000000"},
      {-1000000, "-1000000"},
      {INT_MAX, "2147483647"},
      {INT_MIN, "-2147483648"},
  };
  for (const Case& row : kCases) {
    EXPECT_EQ(pqs::ToString<int>(row.value), row.expected);
  }
}

TEST(ToStringTest, LongLongIsPlainDecimalOverWholeRange) {
  struct Case {
    long long value;
    const char* expected;
  };
  // The middle rows lie just outside 32 bits, so a narrowing conversion shows up: 4294967296 is
  // 2^32 and would come out as "0".
  const Case kCases[] = {
      {0LL, "0"},
      {-1LL, "-1"},
      {2147483648LL, "2147483648"},
      {-2147483649LL, "-2147483649"},
      {4294967296LL, "4294967296"},
      {1234567890123LL, "1234567890123"},
      {LLONG_MAX, "9223372036854775807"},
      {LLONG_MIN, "-9223372036854775808"},
  };
  for (const Case& row : kCases) {
    EXPECT_EQ(pqs::ToString<long long>(row.value), row.expected);
  }
}

// General notation at precision 6: at most six significant digits, the
// scientific form when the rounded exponent is below -4 or at least 6,
// trailing zeros and a bare decimal mark dropped, a two-digit exponent.
TEST(ToStringTest, DoubleIsGeneralNotationWithSixDigits) {
  struct Case {
    double value;
    const char* expected;
  };
  // Rounding comes before the choice of form. 999999.4 rounds to 999999, exponent 5, and stays
  // plain; 999999.5 rounds up to 1000000, exponent 6, and turns scientific. Likewise 0.0001 has
  // exponent -4 and stays plain, while 0.00001 has -5 and does not.
  const Case kCases[] = {
      {0.1, "0.1"},
      {0.5, "0.5"},
      {2.0, "2"},
      {-1.5, "-1.5"},
      {2.0 / 3.0, "0.666667"},
      {1.0 / 3.0, "0.333333"},
      {0.1 + 0.2, "0.3"},
      {123.456789, "123.457"},
      {100000.0, "100000"},
      {123456.0, "123456"},
      {999999.4, "999999"},
      {999999.5, "1e+06"},
      {1000000.0, "1e+06"},
      {1234567.0, "1.23457e+06"},
      {0.0001, "0.0001"},
      {0.000123456, "0.000123456"},
      {0.00001, "1e-05"},
      {-0.00001, "-1e-05"},
      {0.000099999, "9.9999e-05"},
      {0.0, "0"},
      {-0.0, "-0"},
      {1e100, "1e+100"},
      {1.5e-300, "1.5e-300"},
      {DBL_MAX, "1.79769e+308"},
      {DBL_MIN, "2.22507e-308"},
      {std::numeric_limits<double>::denorm_min(), "4.94066e-324"},
  };
  for (const Case& row : kCases) {
    EXPECT_EQ(pqs::ToString<double>(row.value), row.expected) << row.expected;
  }
}

// The spelling of infinities and NaN belongs to the platform's insertion;
// ToString must give exactly that and add nothing.
TEST(ToStringTest, DoubleInfinityAndNanAreThePlatformsInsertion) {
  const double kValues[] = {std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
  for (const double value : kValues) {
    // A new stream for each value keeps default flags and precision, and picks up the same global
    // locale that ToString is to follow.
    std::ostringstream platform;
    platform << value;
    EXPECT_EQ(pqs::ToString<double>(value), platform.str());
  }
  // The loop compares two insertions with each other; this checks the sign on its own.
  EXPECT_EQ(
      pqs::ToString<double>(-std::numeric_limits<double>::infinity()).front(),
      '-');
}

TEST(ToStringTest, TextComesBackByteForByte) {
  std::string every_byte;
  for (int byte = 0; byte < 256; ++byte) {
    every_byte += static_cast<char>(byte);
  }
  // The s suffix takes the length from the literal, so embedded and trailing NULs count: "a\0b"s
  // holds three bytes.
  const std::string kCases[] = {
      ""s,
      "abc"s,
      "a\0b"s,
      "\0"s,
      "trailing NUL\0"s,
      " spaced \t\r\n"s,
      "%s %n %x"s,
      "\x80\xff\xc3\xa9"s,
      every_byte,
      std::string(1 << 20, 'x'),
  };
  for (const std::string& text : kCases) {
    const std::string result = pqs::ToString<std::string>(text);
    EXPECT_EQ(result.size(), text.size());
    // A plain truth check, so that a mismatch in the text of 1 << 20 bytes prints its size and not
    // its contents.
    EXPECT_TRUE(result == text) << "size " << text.size();
  }
}

using printqualitysettings_test::GlobalLocaleGuard;

// The same numbers are converted before, during and after the guard's block, so a locale
// remembered from an earlier call would fail here.
TEST(ToStringLocaleTest, NumbersFollowTheGlobalLocaleOfEachCall) {
  EXPECT_EQ(pqs::ToString<int>(1234567), "1234567");
  {
    // Groups of three digits counted from the right, with '.' between them and ',' as the decimal
    // mark.
    const GlobalLocaleGuard guard(
        printqualitysettings_test::GroupedDigitsLocale("\3"));
    EXPECT_EQ(pqs::ToString<int>(1234567), "1.234.567");
    // Three digits fill one group and get no separator; 1000 is the smallest number that does.
    EXPECT_EQ(pqs::ToString<int>(999), "999");
    EXPECT_EQ(pqs::ToString<int>(1000), "1.000");
    EXPECT_EQ(pqs::ToString<int>(INT_MIN), "-2.147.483.648");
    EXPECT_EQ(pqs::ToString<long long>(LLONG_MAX), "9.223.372.036.854.775.807");
    EXPECT_EQ(pqs::ToString<long long>(LLONG_MIN),
              "-9.223.372.036.854.775.808");
    EXPECT_EQ(pqs::ToString<double>(1234.5), "1.234,5");
    EXPECT_EQ(pqs::ToString<double>(0.5), "0,5");
    EXPECT_EQ(pqs::ToString<double>(123456.0), "123.456");
    // The scientific form has a single digit before the mark, so there is nothing to group and
    // just the decimal mark changes.
    EXPECT_EQ(pqs::ToString<double>(1234567.0), "1,23457e+06");

    // Texts that are not numbers do not depend on the locale.
    EXPECT_EQ(pqs::ToString<unsigned char>(65), "A");
    // A bool is inserted as a number, but one digit leaves the grouping nothing to separate.
    EXPECT_EQ(pqs::ToString<bool>(true), "1");
    EXPECT_EQ(pqs::ToString<std::string>("1234567"), "1234567");
    EXPECT_EQ(pqs::ToString(pqs::RENDERINGINTENT_ABSOLUTE),
              "RENDERINGINTENT_ABSOLUTE");
  }
  // The guard has gone out of scope, so the plain forms must be back.
  EXPECT_EQ(pqs::ToString<int>(1234567), "1234567");
  EXPECT_EQ(pqs::ToString<long long>(LLONG_MAX), "9223372036854775807");
  EXPECT_EQ(pqs::ToString<double>(1234.5), "1234.5");
}

}  // namespace
