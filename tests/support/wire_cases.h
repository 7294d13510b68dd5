#ifndef PRINTQUALITYSETTINGS_TESTS_SUPPORT_WIRE_CASES_H_
#define PRINTQUALITYSETTINGS_TESTS_SUPPORT_WIRE_CASES_H_

// Test support: for every marshaller, a table of values with their bytes on
// the wire written out by hand, more values for round trips, and the
// helpers that show and compare them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "internal/basic_marshallers.h"
#include "internal/marshaller_of.h"
#include "printqualitysettings/marshallers.h"
#include "support/expected_enum_texts.h"
#include "support/settings_types.h"

namespace printqualitysettings_test {

namespace pqs = kiv::iface::printqualitysettings;

using Bytes = std::vector<std::uint8_t>;

// The value type that marshaller M carries.
template <typename M>
using ValueOf = decltype(M::Decode(nullptr, nullptr));

// Wire<StringMarshaller> has no kWidth, so generic code has to branch on this at compile time
// before it names that member.
template <typename M>
constexpr bool kCarriesText = std::is_same_v<ValueOf<M>, std::string>;

constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// 32-bit x86 returns a double in an x87 register, and loading a signalling
// NaN into one makes it quiet (sets the fraction's top bit). There a double
// that a function returns (DoubleMarshaller::Decode's result, and a table's
// value made by DoubleFromBits) cannot be a signalling NaN, so the tables
// hold one only where doubles keep it; wire_round_trip_test.cpp tests the
// signalling NaN on every architecture by its bytes.
#if defined(__i386__) || defined(_M_IX86)
inline constexpr bool kDoubleReturnsPassThroughX87 = true;
#else
inline constexpr bool kDoubleReturnsPassThroughX87 = false;
#endif

inline std::uint64_t BitsOf(const double& value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Reinterprets the bits and does not convert the number: 0x3FF0000000000000 gives 1.0, not about
// 4.6e18.
inline double DoubleFromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

template <typename E>
E Held(std::int32_t number) {
  // Defined even for a number without an enumerator, because the enumerations have std::int32_t as
  // their fixed underlying type. Without one, a number such as 258 would lie outside the range of
  // a three-row enumeration.
  return static_cast<E>(number);
}

inline std::string Hex(const Bytes& bytes) {
  std::ostringstream out;
  out << std::hex << std::uppercase << std::setfill('0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) out << ' ';
    // The width lasts for one output only and so is set again for each byte, while base and fill
    // persist. The cast makes the byte print as a number, not as a character: {0x2C, 0x01} gives
    // "2C 01".
    out << std::setw(2) << static_cast<int>(bytes[i]);
  }
  return out.str();
}

template <typename T>
std::string Show(const T& value) {
  std::ostringstream out;
  if constexpr (std::is_same_v<T, std::string>) {
    // At most 16 bytes are shown, and the minimum keeps the end iterator inside a shorter text. A
    // text of 300 bytes shows its length, its first 16 bytes and an ellipsis.
    const Bytes head(value.begin(), value.begin() + static_cast<std::ptrdiff_t>(
                                                        std::min<std::size_t>(
                                                            value.size(), 16)));
    out << "text of " << value.size() << " bytes [" << Hex(head)
        << (value.size() > 16 ? " ...]" : "]");
  } else if constexpr (std::is_same_v<T, double>) {
    // The bits are needed because the default precision of six digits can print different doubles
    // alike, and the payload of a NaN does not show in its text.
    out << value << " (bits " << std::hex << BitsOf(value) << ")";
  } else if constexpr (std::is_same_v<T, bool>) {
    out << (value ? "true" : "false");
  } else {
    // An unsigned char shows as its number rather than as a character, and an enumeration as its
    // wire number, so two values outside the list stay distinguishable.
    out << static_cast<long long>(value);
  }
  return out.str();
}

// Equal values; a double must be the same bit pattern.
template <typename T>
::testing::AssertionResult Same(const T& expected, const T& actual) {
  bool same;
  if constexpr (std::is_same_v<T, double>) {
    // With == a NaN would differ from itself, and a lost sign on -0.0 would go unnoticed.
    same = BitsOf(expected) == BitsOf(actual);
  } else {
    same = expected == actual;
  }
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "expected " << Show(expected) << ", got " << Show(actual);
}

inline Bytes Concat(Bytes head, const std::string& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// One value and its exact bytes on the wire.
template <typename T>
struct WireCase {
  Bytes bytes;
  T value;
};

// Per marshaller: its name, the width of a fixed-width form, and a table of
// values with their bytes written out by hand.
//
// An enumeration marshaller: every enumerator of the test's own texts as its
// number, the position in its list, and values outside the list, which are
// carried unchanged.
template <typename M>
struct Wire {
  using E = ValueOf<M>;
  // data() drops the view's length, so the marshaller's kName must view null-terminated text.
  static constexpr const char* kName =
      pqs::internal::MarshallerOf<E>::kName.data();
  static constexpr std::uint32_t kWidth = 4;
  static std::vector<WireCase<E>> Cases() {
    std::vector<WireCase<E>> cases;
    const auto& named = printqualitysettings_test::ExpectedTexts<E>::kNamed;
    // The bytes come from the position and the value from the row, so an enumerator whose number
    // is not its position yields a case that fails. For BlackpointCompensation, i = 2 pairs 02 00
    // 00 00 with BLACKPOINTCOMPENSATION_KIV.
    for (std::size_t i = 0; i < named.size(); ++i) {
      cases.push_back(
          {{static_cast<std::uint8_t>(i), 0x00, 0x00, 0x00}, named[i].value});
    }
    // The first number past the list, as the rows count up from 0 without gaps: three rows are 0
    // to 2, so count is 3.
    const auto count = static_cast<std::uint8_t>(named.size());
    cases.push_back({{count, 0x00, 0x00, 0x00}, Held<E>(count)});
    cases.push_back({{0x10, 0x00, 0x00, 0x00}, Held<E>(16)});
    // The low byte alone is 2, a listed number in each enumeration, so code that dropped the upper
    // bytes would produce a valid enumerator here and fail the case.
    cases.push_back({{0x02, 0x01, 0x00, 0x00}, Held<E>(258)});
    cases.push_back({{0x04, 0x03, 0x02, 0x01}, Held<E>(0x01020304)});
    cases.push_back({{0xFF, 0xFF, 0xFF, 0xFF}, Held<E>(-1)});
    cases.push_back({{0x00, 0x00, 0x00, 0x80}, Held<E>(kInt32Min)});
    cases.push_back({{0xFF, 0xFF, 0xFF, 0x7F}, Held<E>(kInt32Max)});
    return cases;
  }
};

template <>
struct Wire<pqs::BoolMarshaller> {
  static constexpr char kName[] = "BoolMarshaller";
  static constexpr std::uint32_t kWidth = 1;
  static std::vector<WireCase<bool>> Cases() {
    return {{{0x01}, true}, {{0x00}, false}};
  }
};

template <>
struct Wire<pqs::UnsignedCharMarshaller> {
  static constexpr char kName[] = "UnsignedCharMarshaller";
  static constexpr std::uint32_t kWidth = 1;
  // Values on both sides of 0x80 show a mix-up with signed char, which would turn 0xC8 into -56
  // instead of 200.
  static std::vector<WireCase<unsigned char>> Cases() {
    return {{{0x00}, 0},
            {{0x7F}, 127},
            {{0x80}, 128},
            {{0xC8}, 200},
            {{0xFF}, 255}};
  }
};

template <>
struct Wire<pqs::IntMarshaller> {
  static constexpr char kName[] = "IntMarshaller";
  static constexpr std::uint32_t kWidth = 4;
  // 0x12345678 has four different bytes, so any swap of two shows; -2 shows the two's complement
  // form.
  static std::vector<WireCase<int>> Cases() {
    return {
        {{0x00, 0x00, 0x00, 0x00}, 0},
        {{0x05, 0x00, 0x00, 0x00}, 5},
        {{0x02, 0x01, 0x00, 0x00}, 258},
        {{0xFE, 0xFF, 0xFF, 0xFF}, -2},
        {{0x78, 0x56, 0x34, 0x12}, 0x12345678},
        {{0x00, 0x00, 0x00, 0x80}, kInt32Min},
        {{0xFF, 0xFF, 0xFF, 0x7F}, kInt32Max},
    };
  }
};

template <>
struct Wire<pqs::LongLongMarshaller> {
  static constexpr char kName[] = "LongLongMarshaller";
  static constexpr std::uint32_t kWidth = 8;
  // 1LL << 32 sets only a bit of the fifth byte, so a value cut to 32 bits would come out as 0.
  static std::vector<WireCase<long long>> Cases() {
    return {
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 0},
        {{0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}, 1LL << 32},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, -1},
        {{0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01}, 0x0123456789ABCDEF},
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80},
         std::numeric_limits<long long>::min()},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
         std::numeric_limits<long long>::max()},
    };
  }
};

template <>
struct Wire<pqs::DoubleMarshaller> {
  static constexpr char kName[] = "DoubleMarshaller";
  static constexpr std::uint32_t kWidth = 8;
  static std::vector<WireCase<double>> Cases() {
    std::vector<WireCase<double>> cases = {
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F}, 1.0},
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 0.0},
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80}, -0.0},
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0}, -2.5},
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x7F},
         std::numeric_limits<double>::infinity()},
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0xFF},
         -std::numeric_limits<double>::infinity()},
        {{0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
         std::numeric_limits<double>::denorm_min()},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xEF, 0x7F},
         std::numeric_limits<double>::max()},
        // Not-a-number values: quiet with a payload, negative, signalling.
        {{0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE, 0xF8, 0x7F},
         DoubleFromBits(0x7FF8DEADBEEF1234)},
        {{0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0xFF},
         DoubleFromBits(0xFFF8000000000001)},
    };
    if (!kDoubleReturnsPassThroughX87) {
      cases.push_back({{0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x7F},
                       DoubleFromBits(0x7FF0000000000001)});
    }
    return cases;
  }
};

template <>
struct Wire<pqs::StringMarshaller> {
  static constexpr char kName[] = "StringMarshaller";
  static std::vector<WireCase<std::string>> Cases() {
    using namespace std::string_literals;
    // 300 is 0x012C, so its length prefix 2C 01 needs a second byte, which the short texts leave
    // at zero.
    const std::string long_text(300, 'x');
    return {
        {{0x00, 0x00, 0x00, 0x00}, ""},
        {{0x03, 0x00, 0x00, 0x00, 0x61, 0x62, 0x63}, "abc"},
        {{0x03, 0x00, 0x00, 0x00, 0x61, 0x00, 0x62}, "a\0b"s},
        {{0x02, 0x00, 0x00, 0x00, 0x80, 0xFF}, "\x80\xFF"},
        {{0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, "\0\0\0\0"s},
        {Concat({0x2C, 0x01, 0x00, 0x00}, long_text), long_text},
    };
  }
};

// Values for round trips beyond the table. For a fixed-width type, bit
// patterns: every value of a one-byte type; for wider ones, zero, all ones,
// each bit alone, each bit clear, alternating bits and a mixed pattern,
// which for a double give signed zeros, infinities, subnormals and NaNs with
// many payloads.
template <typename T>
std::vector<T> PatternValues() {
  std::vector<T> values;
  // Kept apart from the byte patterns below, because a bool may not hold a byte other than 0 or 1.
  if constexpr (std::is_same_v<T, bool>) {
    values = {false, true};
  } else {
    std::vector<std::uint64_t> patterns;
    if constexpr (sizeof(T) == 1) {
      for (std::uint64_t byte = 0; byte <= 0xFF; ++byte)
        patterns.push_back(byte);
    } else {
      patterns = {0, ~std::uint64_t{0}, 0x5555555555555555, 0xAAAAAAAAAAAAAAAA,
                  0x0123456789ABCDEF};
      // For a four-byte type half of these patterns differ only in bytes that are not copied,
      // which merely repeats some values.
      for (int bit = 0; bit < 64; ++bit) {
        patterns.push_back(std::uint64_t{1} << bit);
        patterns.push_back(~(std::uint64_t{1} << bit));
      }
    }
    for (const std::uint64_t pattern : patterns) {
      std::uint8_t bytes[8];
      for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<std::uint8_t>(pattern >> (8 * i));
      }
      T value;
      // Takes the first sizeof(T) bytes, so T must be trivially copyable and at most eight bytes
      // wide. On a little-endian machine 0x0123456789ABCDEF gives a four-byte type 0x89ABCDEF.
      std::memcpy(&value, bytes, sizeof value);
      values.push_back(value);
    }
  }
  return values;
}

template <typename M>
std::vector<ValueOf<M>> RoundTripValues() {
  using namespace std::string_literals;
  std::vector<ValueOf<M>> values;
  for (const auto& c : Wire<M>::Cases()) values.push_back(c.value);
  if constexpr (kCarriesText<M>) {
    std::string every_byte;
    for (int i = 0; i < 1000; ++i) {
      // The cast wraps at 256, so the 1000 bytes run through 0 to 255 three times and end at 231.
      every_byte.push_back(static_cast<char>(static_cast<unsigned char>(i)));
    }
    // The s suffix keeps the null as a text of one byte; the plain literal would give an empty
    // one.
    values.push_back("\0"s);
    values.push_back(every_byte);
    // 65539 is 0x10003, so a length cut to 16 bits would read as 3.
    values.push_back(std::string(65539, 'q'));
  } else {
    for (const auto& value : PatternValues<ValueOf<M>>()) {
      values.push_back(value);
    }
  }
  return values;
}

// Every marshaller: the settings types' and the basic value types', as
// ::testing::Types, named after the marshaller.
template <typename... T>
using MarshallersOf = ::testing::Types<pqs::internal::MarshallerOfT<T>...>;
using AllMarshallers = printqualitysettings_test::SettingsTypes<
    MarshallersOf, bool, unsigned char, int, long long, double, std::string>;

// Has the form googletest expects of a name generator for typed suites. The index is ignored, so a
// failure shows the marshaller's name where the default would show a number.
struct MarshallerName {
  template <typename M>
  static std::string GetName(int) {
    return Wire<M>::kName;
  }
};

}  // namespace printqualitysettings_test

#endif  // PRINTQUALITYSETTINGS_TESTS_SUPPORT_WIRE_CASES_H_
