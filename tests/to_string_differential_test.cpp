// ToString against its definition: for every type, over edge values and many
// seeded random ones, the text is the one the stream form gives (the value
// inserted into a fresh default std::ostringstream), under the classic
// locale, under locales equal to it, and under global locales of the test's
// own that change digit grouping, the decimal mark or the number insertion
// itself. The shortcut must be taken wherever it is certain (or this test
// would only compare the stream form with itself) and nowhere else.
//
// Nothing here spells an infinity or a NaN: those are the platform's own.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <ios>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "internal/fast_to_string.h"
#include "internal/stream_to_string.h"
#include "printqualitysettings/printqualitysettings.h"
#include "support/global_locale_guard.h"
#include "support/grouped_digits.h"
#include "support/settings_types.h"

namespace pqs = kiv::iface::printqualitysettings;
namespace internal = pqs::internal;

namespace {

constexpr int kRandomValues = 100000;
constexpr std::uint64_t kSeed = 0x5eed0f7e;

// Number insertion of the test's own: every number and bool is marked with a
// leading '#', whatever the grouping and the decimal mark.
class MarkedNumbers : public std::num_put<char> {
 protected:
  iter_type do_put(iter_type out, std::ios_base& stream, char fill,
                   bool value) const override {
    *out++ = '#';
    return std::num_put<char>::do_put(out, stream, fill, value);
  }
  iter_type do_put(iter_type out, std::ios_base& stream, char fill,
                   long value) const override {
    *out++ = '#';
    return std::num_put<char>::do_put(out, stream, fill, value);
  }
  iter_type do_put(iter_type out, std::ios_base& stream, char fill,
                   long long value) const override {
    *out++ = '#';
    return std::num_put<char>::do_put(out, stream, fill, value);
  }
  iter_type do_put(iter_type out, std::ios_base& stream, char fill,
                   double value) const override {
    *out++ = '#';
    return std::num_put<char>::do_put(out, stream, fill, value);
  }
};

using printqualitysettings_test::GlobalLocaleGuard;

struct LocaleCase {
  const char* name;
  std::function<std::locale()> make;
  // Whether the locale is the classic one to operator==, so that numbers and
  // bool may take the shortcut.
  bool classic;
};

// libstdc++ names a locale combined from two named ones after them, so the
// classic locale rebuilt from its categories is "C" again; libc++ gives a
// combined locale no name, so that it equals no other locale.
#if defined(_LIBCPP_VERSION)
constexpr bool kRebuiltClassicIsClassic = false;
#else
constexpr bool kRebuiltClassicIsClassic = true;
#endif

const LocaleCase kLocales[] = {
    {"classic", [] { return std::locale::classic(); }, true},
    {"named C", [] { return std::locale("C"); }, true},
    // A new locale object, not a copy of the classic one, of its facets.
    {"classic rebuilt from its categories",
     [] {
       return std::locale(std::locale::classic(), std::locale::classic(),
                          std::locale::numeric | std::locale::ctype);
     },
     kRebuiltClassicIsClassic},
    {"grouping \\2\\3, '.' and ','",
     [] { return printqualitysettings_test::GroupedDigitsLocale("\2\3"); },
     false},
    {"number insertion of its own",
     [] { return std::locale(std::locale::classic(), new MarkedNumbers); },
     false},
};

template <typename T>
constexpr bool kIsNumber =
    std::is_same_v<T, int> || std::is_same_v<T, long long> ||
    std::is_same_v<T, double> || std::is_same_v<T, bool>;

template <typename T>
std::string Describe(const T& value) {
  if constexpr (std::is_same_v<T, double>) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::hexfloat << value << " (bits 0x" << std::hex << bits << ")";
    return out.str();
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "a text of " + std::to_string(value.size()) + " bytes";
  } else {
    return std::to_string(static_cast<long long>(value));
  }
}

// Integers: every power of ten and its neighbours, the ends of the range,
// and random values both over all bits and over every number of digits.
template <typename Integer>
std::vector<Integer> IntegerValues() {
  using Limits = std::numeric_limits<Integer>;
  std::vector<Integer> values = {0,
                                 1,
                                 -1,
                                 Limits::min(),
                                 Limits::max(),
                                 static_cast<Integer>(Limits::min() + 1),
                                 static_cast<Integer>(Limits::max() - 1)};
  for (Integer power = 1; power <= Limits::max() / 10;
       power = static_cast<Integer>(power * 10)) {
    const Integer next = static_cast<Integer>(power * 10);
    for (const Integer value : {power, static_cast<Integer>(power - 1),
                                static_cast<Integer>(power + 1), next,
                                static_cast<Integer>(next - 1)}) {
      values.push_back(value);
      values.push_back(static_cast<Integer>(-value));
    }
  }
  std::mt19937_64 random(kSeed);
  for (int i = 0; i < kRandomValues; ++i) {
    if (i % 2 == 0) {
      values.push_back(static_cast<Integer>(random()));
    } else {
      const int digits =
          std::uniform_int_distribution<int>(1, Limits::digits10)(random);
      Integer magnitude = 0;
      for (int d = 0; d < digits; ++d) {
        magnitude = static_cast<Integer>(magnitude * 10 +
                                         static_cast<Integer>(random() % 10));
      }
      values.push_back(random() % 2 ? magnitude
                                    : static_cast<Integer>(-magnitude));
    }
  }
  return values;
}

double FromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof(value));
  return value;
}

// The decimal `text` read as a double under the classic locale (the stream
// form, which every standard library has for double).
double Decimal(const std::string& text) {
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  double value = 0;
  in >> value;
  return value;
}

// Doubles: zeros, the ends of the range and subnormals, infinities and NaNs
// of both signs and several payloads, the borders where general notation
// switches form, rounding ties at the sixth digit, each power of ten and its
// neighbours; then random bit patterns (every class of double) and random
// short decimals, whose sixth and seventh digits are where rounding shows.
std::vector<double> DoubleValues() {
  using Limits = std::numeric_limits<double>;
  std::vector<double> values = {
      0.0,
      Limits::min(),
      Limits::max(),
      Limits::denorm_min(),
      Limits::min() - Limits::denorm_min(),
      Limits::epsilon(),
      Limits::infinity(),
      Limits::quiet_NaN(),
      Limits::signaling_NaN(),
      FromBits(0x7ff0000000000001),
      FromBits(0x7ff8000000000123),
      FromBits(0x7fffffffffffffff),
      0.1,
      0.5,
      2.0 / 3.0,
      999999.4,
      999999.5,
      999999.49999999994,
      99999.95,
      0.0001,
      0.00009999995,
      0.000099999949999,
      1e-5,
      123456.5,
      1234565.0,
      1234575.0,
      0.125,
      1.0000005,
      9.9999995,
  };
  for (int exponent = -324; exponent <= 308; ++exponent) {
    const double power = Decimal("1e" + std::to_string(exponent));
    values.push_back(power);
    values.push_back(std::nextafter(power, 0.0));
    values.push_back(std::nextafter(power, Limits::infinity()));
    values.push_back(Decimal("9.999995e" + std::to_string(exponent)));
  }
  std::mt19937_64 random(kSeed);
  for (int i = 0; i < kRandomValues; ++i) {
    values.push_back(FromBits(random()));
    const std::uint64_t mantissa =
        random() % 100000000 * (i % 3 == 0 ? 1 : 10) + (i % 3 == 1 ? 5 : 0);
    const int exponent = std::uniform_int_distribution<int>(-40, 40)(random);
    values.push_back(
        Decimal(std::to_string(mantissa) + "e" + std::to_string(exponent)));
  }
  const std::size_t count = values.size();
  for (std::size_t i = 0; i < count; ++i) values.push_back(-values[i]);
  return values;
}

std::vector<std::string> TextValues() {
  std::string every_byte;
  for (int byte = 0; byte < 256; ++byte) every_byte += static_cast<char>(byte);
  std::vector<std::string> values = {"",
                                     std::string(1, '\0'),
                                     "1234567",
                                     "0.5",
                                     every_byte,
                                     std::string(15, 'x'),
                                     std::string(16, 'x'),
                                     std::string(1 << 16, 'y')};
  std::mt19937_64 random(kSeed);
  for (int i = 0; i < kRandomValues / 10; ++i) {
    std::string text(static_cast<std::size_t>(random() % 40), '\0');
    for (char& c : text) c = static_cast<char>(random());
    values.push_back(std::move(text));
  }
  return values;
}

// Enumerations: every enumerator, the values just outside the list, the ends
// of the 32-bit range and random 32-bit values.
template <typename E>
std::vector<E> EnumValues() {
  std::vector<E> values;
  const auto count = static_cast<std::int32_t>(pqs::Enumerators<E>().size());
  for (std::int32_t number = -2; number < count + 2; ++number) {
    values.push_back(static_cast<E>(number));
  }
  values.push_back(static_cast<E>(std::numeric_limits<std::int32_t>::min()));
  values.push_back(static_cast<E>(std::numeric_limits<std::int32_t>::max()));
  std::mt19937_64 random(kSeed);
  for (int i = 0; i < kRandomValues / 10; ++i) {
    values.push_back(static_cast<E>(static_cast<std::int32_t>(random())));
  }
  return values;
}

template <typename T>
std::vector<T> Values() {
  if constexpr (std::is_enum_v<T>) {
    return EnumValues<T>();
  } else if constexpr (std::is_same_v<T, unsigned char>) {
    std::vector<unsigned char> values;
    for (int byte = 0; byte < 256; ++byte) {
      values.push_back(static_cast<unsigned char>(byte));
    }
    return values;
  } else if constexpr (std::is_same_v<T, bool>) {
    return {false, true};
  } else if constexpr (std::is_same_v<T, double>) {
    return DoubleValues();
  } else if constexpr (std::is_same_v<T, std::string>) {
    return TextValues();
  } else {
    return IntegerValues<T>();
  }
}

// Whether the shortcut is certain of the text: always for names, characters
// and texts; for numbers and bool only under the classic locale, and for a
// double only when it is finite.
template <typename T>
bool ShortcutIsCertain(const T& value, bool classic) {
  if constexpr (std::is_same_v<T, double>) {
    return classic && std::isfinite(value);
  } else {
    return !kIsNumber<T> || classic;
  }
}

template <typename T>
class ToStringDifferentialTest : public ::testing::Test {};

using AllTypes = printqualitysettings_test::SettingsTypes<
    ::testing::Types, unsigned char, int, long long, double, std::string, bool>;
TYPED_TEST_SUITE(ToStringDifferentialTest, AllTypes);

TYPED_TEST(ToStringDifferentialTest, GivesTheStreamFormUnderEveryLocale) {
  using T = TypeParam;
  const std::vector<T> values = Values<T>();
  for (const LocaleCase& locale : kLocales) {
    SCOPED_TRACE(locale.name);
    const GlobalLocaleGuard guard(locale.make());
    ASSERT_EQ(internal::GlobalLocaleIsClassic(), locale.classic);

    std::size_t differences = 0;
    std::size_t wrong_shortcuts = 0;
    std::string report;
    for (const T& value : values) {
      const std::string expected = internal::StreamToString(value);
      const std::string actual = pqs::ToString<T>(value);
      if (actual != expected && ++differences <= 5) {
        report += "\n  " + Describe(value) + ": \"" + actual +
                  "\" instead of \"" + expected + "\"";
      }
      internal::ShortcutBuffer buffer;
      const bool taken = internal::ShortcutText(value, buffer).has_value();
      if (taken != ShortcutIsCertain(value, locale.classic) &&
          ++wrong_shortcuts <= 5) {
        report += "\n  " + Describe(value) + ": shortcut " +
                  (taken ? "taken" : "not taken");
      }
    }
    EXPECT_EQ(differences, 0u) << "of " << values.size() << report;
    EXPECT_EQ(wrong_shortcuts, 0u) << "of " << values.size() << report;
  }
}

// The locales above do change the stream form: a large number shows the
// grouping, the decimal mark and the marker, so equality with the stream form
// there proves that the shortcut stood aside.
TEST(ToStringDifferentialLocaleTest, TheTestsLocalesChangeNumberTexts) {
  {
    const GlobalLocaleGuard guard(
        printqualitysettings_test::GroupedDigitsLocale("\2\3"));
    EXPECT_EQ(pqs::ToString<int>(1234567), "12.345.67");
    EXPECT_EQ(pqs::ToString<double>(-1234.5), "-12.34,5");
    EXPECT_EQ(pqs::ToString<bool>(true), "1");
  }
  {
    const GlobalLocaleGuard guard(
        std::locale(std::locale::classic(), new MarkedNumbers));
    EXPECT_EQ(pqs::ToString<int>(7), "#7");
    EXPECT_EQ(pqs::ToString<long long>(-7), "#-7");
    EXPECT_EQ(pqs::ToString<double>(0.5), "#0.5");
    EXPECT_EQ(pqs::ToString<bool>(false), "#0");
    EXPECT_EQ(pqs::ToString<unsigned char>('7'), "7");
    EXPECT_EQ(pqs::ToString(pqs::RENDERINGINTENT_RELATIVE),
              "RENDERINGINTENT_RELATIVE");
  }
}

}  // namespace
