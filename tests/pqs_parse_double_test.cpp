// Decimal text to double, as pqs reads a double: DoubleFromChars, which is
// fast_float on every standard library, held to tables.
// The expected bits are written out or made here from exact decimal
// expansions, never by a reader; random texts are also held to the C
// library's strtod.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "pqs/double_from_chars.h"

namespace {

namespace tools = kiv::iface::printqualitysettings::tools;

std::uint64_t BitsOf(double value) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

std::string Hex(std::uint64_t bits) {
  char text[20];
  std::snprintf(text, sizeof text, "%016llX",
                static_cast<unsigned long long>(bits));
  return text;
}

constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kMaxBits = 0x7FEFFFFFFFFFFFFF;  // the largest double
constexpr std::uint64_t kUntouched = 0x0123456789ABCDEF;

// The exact decimal text of m * 2^e, as "<digits>e<exponent>": for e < 0,
// m * 5^-e digits times 10^e. Digits in base 10^9, least significant first.
std::string ExactDecimal(std::uint64_t m, int e) {
  std::vector<std::uint32_t> limbs = {
      static_cast<std::uint32_t>(m % 1000000000),
      static_cast<std::uint32_t>(m / 1000000000 % 1000000000),
      static_cast<std::uint32_t>(m / 1000000000 / 1000000000)};
  const auto multiply = [&limbs](std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product % 1000000000);
      carry = product / 1000000000;
    }
    for (; carry != 0; carry /= 1000000000) {
      limbs.push_back(static_cast<std::uint32_t>(carry % 1000000000));
    }
  };
  // 5^13 and 2^29 are the largest powers below 2^32.
  const int step = e < 0 ? 13 : 29;
  for (int left = e < 0 ? -e : e; left > 0; left -= step) {
    std::uint32_t factor = 1;
    for (int i = 0; i < std::min(left, step); ++i) factor *= e < 0 ? 5 : 2;
    multiply(factor);
  }
  while (limbs.size() > 1 && limbs.back() == 0) limbs.pop_back();
  std::string digits = std::to_string(limbs.back());
  for (std::size_t i = limbs.size() - 1; i-- > 0;) {
    char part[10];
    std::snprintf(part, sizeof part, "%09u", static_cast<unsigned>(limbs[i]));
    digits += part;
  }
  return digits + "e" + std::to_string(e < 0 ? e : 0);
}

// A positive finite double's bits as m * 2^e.
void Split(std::uint64_t bits, std::uint64_t& m, int& e) {
  const auto field = static_cast<int>(bits >> 52);
  m = bits & ((std::uint64_t{1} << 52) - 1);
  if (field == 0) {
    e = -1074;
  } else {
    m |= std::uint64_t{1} << 52;
    e = field - 1075;
  }
}

// The exact texts of the double with `bits` and of the point halfway
// between it and the next double up.
std::string ExactText(std::uint64_t bits) {
  std::uint64_t m = 0;
  int e = 0;
  Split(bits, m, e);
  return ExactDecimal(m, e);
}
std::string HalfwayAbove(std::uint64_t bits) {
  std::uint64_t m = 0;
  int e = 0;
  Split(bits, m, e);
  return ExactDecimal(2 * m + 1, e - 1);
}

// "<digits>e<exponent>" with `more` put after the digits, the exponent
// kept so that the number stays where it was: `more` are digits below
// the last one.
std::string WithDigitsAfter(const std::string& text, const std::string& more) {
  const std::size_t e = text.find('e');
  const int exponent = std::stoi(text.substr(e + 1));
  return text.substr(0, e) + more + "e" +
         std::to_string(exponent - static_cast<int>(more.size()));
}

// "<digits>e<exponent>" made a little smaller: the digits less one in the
// last place, followed by nines.
std::string JustBelow(const std::string& text) {
  std::string below = text;
  std::size_t i = below.find('e');
  while (below[--i] == '0') below[i] = '9';
  --below[i];
  return WithDigitsAfter(below, "999999999");
}

struct Read {
  std::from_chars_result result;
  std::uint64_t bits;
};

// Reads `text` into a double that holds kUntouched before.
Read ReadText(const std::string& text) {
  double value = 0;
  const std::uint64_t untouched = kUntouched;
  std::memcpy(&value, &untouched, sizeof value);
  const auto result =
      tools::DoubleFromChars(text.data(), text.data() + text.size(), value);
  return {result, BitsOf(value)};
}

// Reads all of `text` and gives its bits, failing the test otherwise.
std::uint64_t BitsRead(const std::string& text) {
  const Read read = ReadText(text);
  EXPECT_EQ(read.result.ec, std::errc()) << text;
  EXPECT_EQ(read.result.ptr, text.data() + text.size()) << text;
  return read.bits;
}

// A standard library that says it has std::from_chars for double (the
// feature macro) is the one that reads it: pqs needs fast_float only where
// it has not.
TEST(DoubleFromCharsTest, IsTheStandardLibrarysWhereItHasOne) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#if defined(PRINTQUALITYSETTINGS_PQS_FAST_FLOAT)
  ADD_FAILURE() << "fast_float is used, though std::from_chars reads a double";
#endif
#else
  GTEST_SKIP() << "the standard library does not say it has from_chars";
#endif
}

TEST(DoubleFromCharsTest, ReadsTheNumberAndStopsAfterIt) {
  constexpr std::size_t kAll = std::string::npos;
  struct Case {
    std::string text;
    std::uint64_t bits;
    std::size_t length;  // of the number, kAll for the whole text
  };
  const Case cases[] = {
      {"0", 0x0000000000000000, kAll},
      {"-0", 0x8000000000000000, kAll},
      {"000", 0x0000000000000000, kAll},
      {"0.0e0", 0x0000000000000000, kAll},
      {"0e999999999999999999999999", 0x0000000000000000, kAll},
      {"-0.000e-99999999999999", 0x8000000000000000, kAll},
      {"1", 0x3FF0000000000000, kAll},
      {"-1", 0xBFF0000000000000, kAll},
      {"0.1", 0x3FB999999999999A, kAll},
      {"-0.30000000000000004", 0xBFD3333333333334, kAll},
      {"1e23", 0x44B52D02C7E14AF6, kAll},
      {"8.98846567431158e307", 0x7FE0000000000000, kAll},
      {"123.456e-2", 0x3FF3C0C1FC8F3238, kAll},
      {"1e-5", 0x3EE4F8B588E368F1, kAll},
      {"3.14159265358979323846264338327950288419716939937510582097494459",
       0x400921FB54442D18, kAll},
      // Around the least normal and the least and greatest doubles.
      {"2.2250738585072011e-308", 0x000FFFFFFFFFFFFF, kAll},
      {"2.2250738585072012e-308", 0x0010000000000000, kAll},
      {"4.9406564584124654e-324", 0x0000000000000001, kAll},
      {"2.4703282292062328e-324", 0x0000000000000001, kAll},
      {"1.7976931348623157e308", 0x7FEFFFFFFFFFFFFF, kAll},
      {"1.7976931348623158e308", 0x7FEFFFFFFFFFFFFF, kAll},
      // Below half the least double: zero, with its sign, as strtod reads
      // it.
      {"1e-400", 0x0000000000000000, kAll},
      {"-1e-400", 0x8000000000000000, kAll},
      {"2e-324", 0x0000000000000000, kAll},
      {"2.4703282292062327e-324", 0x0000000000000000, kAll},
      {"-1e-99999999999999999999999999", 0x8000000000000000, kAll},
      {"0.000000000000000000000000000000000001e-99999999999999999",
       0x0000000000000000, kAll},
      {"0." + std::string(400, '0') + "1", 0x0000000000000000, kAll},
      {"0000." + std::string(400, '0') + "123", 0x0000000000000000, kAll},
      {"0." + std::string(400, '0') + "1e75", 0x0000000000000000, kAll},
      {"-" + std::string(400, '0') + ".0001e-321", 0x8000000000000000, kAll},
      {"1e-300000000000000000000000000000000000000000000000000000000000000",
       0x0000000000000000, kAll},
      // Far below 1 but not below the least double; far above it, not
      // above the greatest.
      {"1" + std::string(400, '0') + "e-720", 0x00000000000007E8, kAll},
      {"0." + std::string(400, '0') + "1e420", 0x43E158E460913D00, kAll},
      // 2^53 + 1 and + 3 lie halfway: to the even neighbour; a digit far
      // past them decides.
      {"9007199254740993", 0x4340000000000000, kAll},
      {"9007199254740995", 0x4340000000000002, kAll},
      {"9007199254740993.0000000000000000000000000001", 0x4340000000000001,
       kAll},
      // The forms of a number.
      {".5", 0x3FE0000000000000, kAll},
      {"5.", 0x4014000000000000, kAll},
      {"1.e5", 0x40F86A0000000000, kAll},
      {"1E5", 0x40F86A0000000000, kAll},
      {"1e+5", 0x40F86A0000000000, kAll},
      {"00000000000000000000000000000001", 0x3FF0000000000000, kAll},
      {"1e0000000000000000000000000000000000001", 0x4024000000000000, kAll},
      {"0.000000000000000000000000000000000000000000001e45", 0x3FF0000000000000,
       kAll},
      {"1000000000000000000000000000000000000000000000e-45", 0x3FF0000000000000,
       kAll},
      {"inf", 0x7FF0000000000000, kAll},
      {"-INF", 0xFFF0000000000000, kAll},
      {"Infinity", 0x7FF0000000000000, kAll},
      // What follows the number is not read.
      {"1e", 0x3FF0000000000000, 1},
      {"1e+", 0x3FF0000000000000, 1},
      {"1E-x", 0x3FF0000000000000, 1},
      {"1..2", 0x3FF0000000000000, 2},
      {"1.5x", 0x3FF8000000000000, 3},
      {"12e3e4", 0x40C7700000000000, 4},
      {"0x1p3", 0x0000000000000000, 1},
      {"1,5", 0x3FF0000000000000, 1},
      {"2 ", 0x4000000000000000, 1},
      {"infx", 0x7FF0000000000000, 3},
      {"-infinit", 0xFFF0000000000000, 4},
      {"infinity!", 0x7FF0000000000000, 8},
      {"-1e-400x", 0x8000000000000000, 7},
  };
  for (const Case& c : cases) {
    const Read read = ReadText(c.text);
    const std::size_t length = c.length == kAll ? c.text.size() : c.length;
    EXPECT_EQ(read.result.ec, std::errc()) << c.text;
    EXPECT_EQ(read.result.ptr - c.text.data(),
              static_cast<std::ptrdiff_t>(length))
        << c.text;
    EXPECT_EQ(Hex(read.bits), Hex(c.bits)) << c.text;
  }
}

// Every NaN text is a NaN with the sign given; what follows "nan" is taken
// only as "(" letters, digits, "_" ")".
TEST(DoubleFromCharsTest, ReadsNanWithItsSign) {
  struct Case {
    std::string text;
    bool negative;
    std::size_t length;
  };
  const Case cases[] = {
      {"nan", false, 3},       {"-NaN", true, 4},      {"nan()", false, 5},
      {"nan(a_Z9)", false, 9}, {"-nan(0x5)", true, 9}, {"nan(", false, 3},
      {"nan(a b)", false, 3},  {"nanx", false, 3},
  };
  for (const Case& c : cases) {
    const Read read = ReadText(c.text);
    double value = 0;
    std::memcpy(&value, &read.bits, sizeof value);
    EXPECT_EQ(read.result.ec, std::errc()) << c.text;
    EXPECT_EQ(read.result.ptr - c.text.data(),
              static_cast<std::ptrdiff_t>(c.length))
        << c.text;
    EXPECT_TRUE(std::isnan(value)) << c.text;
    EXPECT_EQ((read.bits & kSignBit) != 0, c.negative) << c.text;
  }
}

// No number: invalid_argument at the first character. A number that rounds
// to an infinity: out of range, read to its end. Either way the value is
// left alone. Half the least double and below read as zero.
TEST(DoubleFromCharsTest, RefusesNoNumberAndNumbersOutOfRange) {
  struct Case {
    std::string text;
    std::errc error;
    std::size_t length;
  };
  const std::string below_least_half = JustBelow(HalfwayAbove(0));
  const std::string greatest_halfway = HalfwayAbove(kMaxBits);
  const Case cases[] = {
      {"", std::errc::invalid_argument, 0},
      {"-", std::errc::invalid_argument, 0},
      {"+1", std::errc::invalid_argument, 0},
      {" 1", std::errc::invalid_argument, 0},
      {".", std::errc::invalid_argument, 0},
      {"-.", std::errc::invalid_argument, 0},
      {".e5", std::errc::invalid_argument, 0},
      {"e5", std::errc::invalid_argument, 0},
      {"--1", std::errc::invalid_argument, 0},
      {"in", std::errc::invalid_argument, 0},
      {"na", std::errc::invalid_argument, 0},
      {"x", std::errc::invalid_argument, 0},
      {"1e400", std::errc::result_out_of_range, 5},
      {"-1e400", std::errc::result_out_of_range, 6},
      {"1e309x", std::errc::result_out_of_range, 5},
      {"1.7976931348623159e308", std::errc::result_out_of_range, 22},
      {"-.1e310", std::errc::result_out_of_range, 7},
      {"1e99999999999999999999999999", std::errc::result_out_of_range, 28},
      {"1" + std::string(400, '0'), std::errc::result_out_of_range, 401},
      {"0.000000000000000000001e330", std::errc::result_out_of_range, 27},
      {"1e+00000000000000000000000000000000000000000000000000000000309",
       std::errc::result_out_of_range, 62},
      // Halfway past the greatest goes to the even one, 2^1024.
      {greatest_halfway, std::errc::result_out_of_range,
       greatest_halfway.size()},
  };
  for (const Case& c : cases) {
    const Read read = ReadText(c.text);
    EXPECT_EQ(read.result.ec, c.error) << c.text;
    EXPECT_EQ(read.result.ptr - c.text.data(),
              static_cast<std::ptrdiff_t>(c.length))
        << c.text;
    EXPECT_EQ(Hex(read.bits), Hex(kUntouched)) << c.text;
  }
  // Just below halfway past the greatest is in range. Half the least double
  // goes to the even neighbour, zero, as does just below it, with either
  // sign; just past it, to the least double.
  EXPECT_EQ(Hex(BitsRead(JustBelow(greatest_halfway))), Hex(kMaxBits));
  EXPECT_EQ(Hex(BitsRead(HalfwayAbove(0))), Hex(0));
  EXPECT_EQ(Hex(BitsRead("-" + below_least_half)), Hex(kSignBit));
  EXPECT_EQ(Hex(BitsRead(WithDigitsAfter(HalfwayAbove(0), "1"))),
            Hex(0x0000000000000001));
}

// For doubles of every kind, with either sign: the exact decimal expansion
// reads back to the double, and so do its shortest and 17-digit texts. The
// point halfway to the next double up goes to the even one of the two; a
// digit past it, after 1000 zeros, decides, and zeros alone do not; just
// below it goes down.
TEST(DoubleFromCharsTest, RoundsEveryDigitCorrectly) {
  std::vector<std::uint64_t> doubles = {
      0x0000000000000001,  // the least subnormal
      0x000FFFFFFFFFFFFE,  // the largest subnormals
      0x000FFFFFFFFFFFFF,
      0x0010000000000000,  // the least normal
      0x3FEFFFFFFFFFFFFF,  // below 1, and 1
      0x3FF0000000000000,
      0x4340000000000000,  // 2^53
      0x7FEFFFFFFFFFFFFE,  // below the greatest
  };
  std::mt19937_64 random(20261223);
  for (int i = 0; i < 300; ++i) {
    const std::uint64_t bits = random() & ~kSignBit;
    // Finite, below the greatest (whose halfway point is out of range).
    if ((bits >> 52) < 0x7FF && bits < kMaxBits) doubles.push_back(bits);
    doubles.push_back(random() & ((std::uint64_t{1} << 52) - 1));
  }
  const std::string zeros(1000, '0');
  for (std::size_t i = 0; i < doubles.size(); ++i) {
    const std::uint64_t bits = doubles[i];
    const std::uint64_t sign = i % 2 == 0 ? 0 : kSignBit;
    const std::string minus = sign != 0 ? "-" : "";
    const std::uint64_t even = (bits & 1) == 0 ? bits : bits + 1;
    const std::string halfway = HalfwayAbove(bits);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    char shortest[32];
    char seventeen[32];
    *std::to_chars(shortest, shortest + sizeof shortest - 1, value).ptr = '\0';
    *std::to_chars(seventeen, seventeen + sizeof seventeen - 1, value,
                   std::chars_format::scientific, 16)
         .ptr = '\0';
    SCOPED_TRACE(minus + shortest);
    const struct {
      std::string text;
      std::uint64_t bits;
    } reads[] = {
        {ExactText(bits), bits},
        {shortest, bits},
        {seventeen, bits},
        {halfway, even},
        {WithDigitsAfter(halfway, zeros), even},
        {WithDigitsAfter(halfway, zeros + "1"), bits + 1},
        {JustBelow(halfway), bits},
    };
    for (const auto& read : reads) {
      ASSERT_EQ(Hex(BitsRead(minus + read.text)), Hex(read.bits | sign))
          << minus + read.text;
    }
  }
}

// Against the C library's strtod (in the "C" locale, which this test never
// changes) on random decimal texts: 1 to 40 digits, the point anywhere or
// nowhere, exponents across and past the range of a double. strtod gives
// HUGE_VAL past the greatest double, where DoubleFromChars gives
// result_out_of_range.
TEST(DoubleFromCharsTest, AgreesWithStrtod) {
  std::mt19937_64 random(20261224);
  for (int i = 0; i < 20000; ++i) {
    const auto digits = static_cast<int>(1 + random() % 40);
    std::string text = random() % 2 == 0 ? "" : "-";
    const auto point =
        static_cast<int>(random() % static_cast<std::uint64_t>(digits + 2));
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      text += static_cast<char>('0' + random() % 10);
    }
    if (random() % 4 != 0) {
      text += "e" + std::to_string(static_cast<int>(random() % 760) - 380);
    }
    char* strtod_end = nullptr;
    const double expected = std::strtod(text.c_str(), &strtod_end);
    const Read read = ReadText(text);
    ASSERT_EQ(read.result.ptr, strtod_end) << text;
    if (std::isinf(expected)) {
      ASSERT_EQ(read.result.ec, std::errc::result_out_of_range) << text;
    } else {
      ASSERT_EQ(read.result.ec, std::errc()) << text;
      ASSERT_EQ(Hex(read.bits), Hex(BitsOf(expected))) << text;
    }
  }
}

}  // namespace
