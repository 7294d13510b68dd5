#include "pqs/value_codecs.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>

#include "pqs/double_from_chars.h"

namespace kiv::iface::printqualitysettings::tools {
namespace {

// Parses all of `text` as a T: optional "-", decimal digits (and, for a
// double, a fraction, an exponent, inf or nan). No "+", no white space, no
// locale. An unsigned T takes "-0" as 0 and any other "-" number as out of
// range, as the signed types see them.
template <typename T>
NumberParse ParseNumber(std::string_view text, T& value) {
  const char* const first = text.data();
  if constexpr (std::is_unsigned_v<T>) {
    if (!text.empty() && text.front() == '-') {
      const std::string_view magnitude = text.substr(1);
      if (magnitude.empty() || magnitude.front() == '-') {
        return NumberParse::kNotANumber;
      }
      const NumberParse parsed = ParseNumber(magnitude, value);
      if (parsed != NumberParse::kOk || value == 0) return parsed;
      return NumberParse::kOutOfRange;
    }
  }
  const char* const last = first + text.size();
  std::from_chars_result result;
  if constexpr (std::is_floating_point_v<T>) {
    result = DoubleFromChars(first, last, value);
  } else {
    result = std::from_chars(first, last, value, 10);
  }
  if (result.ec == std::errc::invalid_argument || result.ptr != last) {
    return NumberParse::kNotANumber;
  }
  if (result.ec == std::errc::result_out_of_range) {
    return NumberParse::kOutOfRange;
  }
  return NumberParse::kOk;
}

template <typename T>
std::string RangeOf() {
  return "a decimal number from " +
         std::to_string(+std::numeric_limits<T>::min()) + " to " +
         std::to_string(+std::numeric_limits<T>::max());
}

template <typename T>
T ParseInteger(std::string_view text) {
  T value{};
  switch (ParseNumber(text, value)) {
    case NumberParse::kOk:
      return value;
    case NumberParse::kOutOfRange:
      throw InputError(Shown(text) + " is out of range: give " + RangeOf<T>());
    case NumberParse::kNotANumber:
      break;
  }
  throw InputError(Shown(text) + " is not " + RangeOf<T>());
}

// A double's bits: sign, 11 exponent bits, 52 fraction bits. A NaN has all
// exponent bits set and a fraction (its payload) other than 0; the quiet NaN
// that "nan" stands for has only the fraction's top bit set.
constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kExponentBits = std::uint64_t{0x7FF} << 52;
constexpr std::uint64_t kFractionBits = (std::uint64_t{1} << 52) - 1;
constexpr std::uint64_t kQuietNanPayload = std::uint64_t{1} << 51;

bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lower[i]) return false;
  }
  return true;
}

// "nan", "nan(0xPAYLOAD)", either after a "-": the NaN's bits, or nothing
// when `whole` is no NaN. A payload in any other form is refused rather than
// dropped.
std::optional<std::uint64_t> NanBits(std::string_view whole) {
  const bool negative = !whole.empty() && whole.front() == '-';
  const std::uint64_t sign = negative ? kSignBit : 0;
  const std::string_view text = whole.substr(negative ? 1 : 0);
  if (!EqualsIgnoringCase(text.substr(0, 3), "nan")) return std::nullopt;
  const std::string_view rest = text.substr(3);
  if (rest.empty()) return sign | kExponentBits | kQuietNanPayload;
  const std::string_view inside =
      rest.size() >= 2 && rest.front() == '(' && rest.back() == ')'
          ? rest.substr(1, rest.size() - 2)
          : std::string_view();
  std::uint64_t payload = 0;
  if (inside.size() > 2 && EqualsIgnoringCase(inside.substr(0, 2), "0x")) {
    const char* const last = inside.data() + inside.size();
    const auto result = std::from_chars(inside.data() + 2, last, payload, 16);
    if (result.ec == std::errc() && result.ptr == last && payload != 0 &&
        payload <= kFractionBits) {
      return sign | kExponentBits | payload;
    }
  }
  if (rest.front() != '(') return std::nullopt;  // "nanx": no number at all
  throw InputError(Shown(whole) +
                   ": a NaN's payload is hex, from nan(0x1) to "
                   "nan(0xfffffffffffff)");
}

}  // namespace

NumberParse ParseInt32(std::string_view text, std::int32_t& value) {
  return ParseNumber(text, value);
}

std::string Int32Range() { return RangeOf<std::int32_t>(); }

bool Codec<bool>::Parse(std::string_view text) {
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  throw InputError(Shown(text) + " is not true, false, 1 or 0");
}
void Codec<bool>::Show(std::ostream& out, bool value, TextForm) {
  out << ToString(value);
}

unsigned char Codec<unsigned char>::Parse(std::string_view text) {
  return ParseInteger<unsigned char>(text);
}
// As a number: ToString of the byte itself would give one raw character.
void Codec<unsigned char>::Show(std::ostream& out, unsigned char value,
                                TextForm) {
  out << ToString(static_cast<int>(value));
}

int Codec<int>::Parse(std::string_view text) { return ParseInteger<int>(text); }
void Codec<int>::Show(std::ostream& out, int value, TextForm) {
  out << ToString(value);
}

long long Codec<long long>::Parse(std::string_view text) {
  return ParseInteger<long long>(text);
}
void Codec<long long>::Show(std::ostream& out, long long value, TextForm) {
  out << ToString(value);
}

DoubleBits Codec<double>::Parse(std::string_view text) {
  if (const std::optional<std::uint64_t> bits = NanBits(text)) return {*bits};
  double value = 0;
  switch (ParseNumber(text, value)) {
    case NumberParse::kOk: {
      DoubleBits parsed{};
      std::memcpy(&parsed.bits, &value, sizeof parsed.bits);
      return parsed;
    }
    case NumberParse::kOutOfRange:
      throw InputError(Shown(text) + " is out of the range of a double");
    case NumberParse::kNotANumber:
      break;
  }
  throw InputError(Shown(text) + " is not a number such as -1.5 or 2e-3, " +
                   "inf or nan");
}

void Codec<double>::Show(std::ostream& out, DoubleBits value, TextForm form) {
  if (form != TextForm::kToString) {
    out << ExactText(value);
    return;
  }
  double shown;
  std::memcpy(&shown, &value.bits, sizeof shown);
  out << ToString(shown);
}

void Codec<std::string>::Show(std::ostream& out, const std::string& value,
                              TextForm) {
  WriteQuoted(out, value);
}

std::string ExactText(DoubleBits value) {
  const std::uint64_t bits = value.bits;
  if ((bits & kExponentBits) == kExponentBits && (bits & kFractionBits) != 0) {
    char payload[16];
    const auto result = std::to_chars(payload, payload + sizeof payload,
                                      bits & kFractionBits, 16);
    return std::string((bits & kSignBit) != 0 ? "-" : "") + "nan(0x" +
           std::string(payload, result.ptr) + ")";
  }
  // The shortest text that reads back to the same value, "inf" and "-inf"
  // included. No NaN: every other double keeps its bits in any register.
  double number;
  std::memcpy(&number, &bits, sizeof number);
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, number);
  return std::string(text, result.ptr);
}

}  // namespace kiv::iface::printqualitysettings::tools
