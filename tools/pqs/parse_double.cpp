#include "pqs/parse_double.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace kiv::iface::printqualitysettings::tools {
namespace {

constexpr std::uint32_t kPowersOfTen[] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
constexpr std::size_t kDigitsPerLimbStep = 9;  // 10^9 < 2^32

// A non-negative integer of any size: 32-bit limbs, least significant
// first, none of them 0 at the top (zero has no limbs).
class BigInteger {
 public:
  explicit BigInteger(std::uint32_t value) {
    if (value != 0) limbs_.push_back(value);
  }

  // *this = *this * factor + addend, factor > 0.
  void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }

  void MultiplyByPowerOfTen(std::size_t exponent) {
    for (; exponent >= kDigitsPerLimbStep; exponent -= kDigitsPerLimbStep) {
      MultiplyAdd(kPowersOfTen[kDigitsPerLimbStep], 0);
    }
    MultiplyAdd(kPowersOfTen[exponent], 0);
  }

  BigInteger ShiftedLeft(std::size_t bits) const {
    BigInteger shifted(0);
    if (limbs_.empty()) return shifted;
    const std::size_t part = bits % 32;
    shifted.limbs_.assign(bits / 32, 0);
    std::uint32_t carry = 0;
    for (const std::uint32_t limb : limbs_) {
      shifted.limbs_.push_back((limb << part) | carry);
      carry = part == 0 ? 0 : limb >> (32 - part);
    }
    if (carry != 0) shifted.limbs_.push_back(carry);
    return shifted;
  }

  std::size_t BitLength() const {
    if (limbs_.empty()) return 0;
    std::size_t length = 32 * (limbs_.size() - 1);
    for (std::uint32_t top = limbs_.back(); top != 0; top >>= 1) ++length;
    return length;
  }

  // *this -= smaller, where smaller <= *this.
  void Subtract(const BigInteger& smaller) {
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      const std::uint64_t taken =
          (i < smaller.limbs_.size() ? smaller.limbs_[i] : 0) + borrow;
      borrow = limbs_[i] < taken ? 1 : 0;
      limbs_[i] = static_cast<std::uint32_t>(limbs_[i] - taken);
    }
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  // -1, 0 or 1 as a is less than, equal to or greater than b.
  friend int Compare(const BigInteger& a, const BigInteger& b) {
    if (a.limbs_.size() != b.limbs_.size()) {
      return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    }
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

 private:
  std::vector<std::uint32_t> limbs_;
};

// A double's bits: sign, 11 exponent bits, 52 fraction bits. A finite
// nonzero double is q * 2^e with q of 53 bits (the top one implied) and
// e from -1074 up to 971, or a subnormal one: q below 2^52 and e = -1074.
// The exponent field holds e + 1075 (for a subnormal, 0), so the bits are
// (e + 1074) * 2^52 + q in both cases.
constexpr std::uint64_t kSignBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kInfinityBits = std::uint64_t{0x7FF} << 52;
constexpr std::uint64_t kQuietNanBits = kInfinityBits | std::uint64_t{1} << 51;
constexpr std::uint64_t kImpliedBit = std::uint64_t{1} << 52;
constexpr std::int64_t kLeastExponent = -1074;
constexpr std::int64_t kGreatestExponent = 971;

// floor(remainder / divisor), which must be below 2^54; `remainder` keeps
// what is left.
std::uint64_t DivideToFewBits(BigInteger& remainder,
                              const BigInteger& divisor) {
  std::uint64_t quotient = 0;
  for (int bit = 53; bit >= 0; --bit) {
    const BigInteger shifted =
        divisor.ShiftedLeft(static_cast<std::size_t>(bit));
    if (Compare(remainder, shifted) >= 0) {
      remainder.Subtract(shifted);
      quotient |= std::uint64_t{1} << bit;
    }
  }
  return quotient;
}

// The bits of the double nearest to numerator / denominator (both above 0),
// ties to even; nothing when that is zero or past the largest double.
std::optional<std::uint64_t> NearestDouble(const BigInteger& numerator,
                                           const BigInteger& denominator) {
  // With a the difference of the bit lengths, the quotient lies between
  // 2^(a-1) and 2^(a+1). Divided by 2^e for e = a - 53, its integer part q
  // has 53 or 54 bits; with 54, e goes up by one. A subnormal has fewer,
  // as e stops at -1074.
  const std::int64_t length_difference =
      static_cast<std::int64_t>(numerator.BitLength()) -
      static_cast<std::int64_t>(denominator.BitLength());
  std::int64_t exponent = std::max(length_difference - 53, kLeastExponent);
  BigInteger remainder(0);
  BigInteger divisor(0);
  std::uint64_t q = 0;
  const auto divide = [&] {
    remainder = exponent < 0
                    ? numerator.ShiftedLeft(static_cast<std::size_t>(-exponent))
                    : numerator;
    divisor = exponent > 0
                  ? denominator.ShiftedLeft(static_cast<std::size_t>(exponent))
                  : denominator;
    q = DivideToFewBits(remainder, divisor);
  };
  divide();
  if (q >= 2 * kImpliedBit) {
    ++exponent;
    divide();
  }
  // The remainder against half the divisor: past half rounds up, and so
  // does exactly half when q is odd.
  const int against_half = Compare(remainder.ShiftedLeft(1), divisor);
  if (against_half > 0 || (against_half == 0 && (q & 1) != 0)) {
    ++q;
    if (q == 2 * kImpliedBit) {
      q = kImpliedBit;
      ++exponent;
    }
  }
  if (q == 0 || exponent > kGreatestExponent) return std::nullopt;
  return (static_cast<std::uint64_t>(exponent - kLeastExponent) << 52) + q;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether [p, last) starts with `lower` in any case.
bool StartsWithIgnoringCase(const char* p, const char* last,
                            std::string_view lower) {
  if (static_cast<std::size_t>(last - p) < lower.size()) return false;
  for (const char want : lower) {
    char c = *p++;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != want) return false;
  }
  return true;
}

// Past "(chars)" after a "nan", where chars are letters, digits and "_";
// `p` itself when no such text follows.
const char* PastNanChars(const char* p, const char* last) {
  if (p == last || *p != '(') return p;
  const char* q = p + 1;
  while (q != last && (IsDigit(*q) || *q == '_' || (*q >= 'a' && *q <= 'z') ||
                       (*q >= 'A' && *q <= 'Z'))) {
    ++q;
  }
  return q != last && *q == ')' ? q + 1 : p;
}

// The decimal number digits * 10^exponent. Of a long text only the first
// kKeptDigits significant digits are kept. A double has at most 767
// significant digits and a point halfway between two doubles at most 768,
// so none of them lies strictly between the kept number and the next one
// up in its last place. When a digit other than 0 was dropped, a digit 1
// put after the kept ones places the number strictly between those two,
// on the same side of each such point as the whole text.
struct Decimal {
  static constexpr std::size_t kKeptDigits = 768;
  // A text would need more than 10^18 digits for this cap on the exponent
  // and on the counts of digits to change a result; with it, their sum
  // cannot overflow.
  static constexpr std::int64_t kExponentCap = 1'000'000'000'000'000'000;

  std::string digits;  // no leading "0"
  std::int64_t exponent = 0;
  bool dropped_nonzero = false;

  void Add(char digit, bool in_fraction) {
    if (digits.empty() && digit == '0') {
      if (in_fraction) Shift(-1);
    } else if (digits.size() < kKeptDigits) {
      digits.push_back(digit);
      if (in_fraction) Shift(-1);
    } else {
      dropped_nonzero = dropped_nonzero || digit != '0';
      if (!in_fraction) Shift(1);
    }
  }

  // The digit 1 after the kept digits, for the nonzero ones dropped.
  void AddStickyDigit() {
    digits.push_back('1');
    Shift(-1);
  }

  void Shift(std::int64_t by) {
    exponent = std::clamp(exponent + by, -kExponentCap, kExponentCap);
  }
};

BigInteger IntegerOf(const std::string& digits) {
  BigInteger integer(0);
  for (std::size_t i = 0; i < digits.size(); i += kDigitsPerLimbStep) {
    const std::size_t count = std::min(kDigitsPerLimbStep, digits.size() - i);
    std::uint32_t chunk = 0;
    for (std::size_t j = i; j < i + count; ++j) {
      chunk = chunk * 10 + static_cast<std::uint32_t>(digits[j] - '0');
    }
    integer.MultiplyAdd(kPowersOfTen[count], chunk);
  }
  return integer;
}

// The bits of the double nearest to `decimal` (digits not all 0), or
// nothing when that is zero or past the largest double.
std::optional<std::uint64_t> NearestDouble(const Decimal& decimal) {
  // The number lies in [10^(n-1+exponent), 10^(n+exponent)) for n digits.
  // From 10^309 up it is past the largest double (about 1.8 * 10^308);
  // below 10^-324 it is less than half the least one (about 4.9 * 10^-324).
  const auto n = static_cast<std::int64_t>(decimal.digits.size());
  if (decimal.exponent >= 310 - n || decimal.exponent <= -324 - n) {
    return std::nullopt;
  }
  BigInteger numerator = IntegerOf(decimal.digits);
  BigInteger denominator(1);
  if (decimal.exponent >= 0) {
    numerator.MultiplyByPowerOfTen(static_cast<std::size_t>(decimal.exponent));
  } else {
    denominator.MultiplyByPowerOfTen(
        static_cast<std::size_t>(-decimal.exponent));
  }
  return NearestDouble(numerator, denominator);
}

}  // namespace

std::from_chars_result DecimalToDouble(const char* first, const char* last,
                                       double& value) {
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  const std::uint64_t sign = negative ? kSignBit : 0;
  const auto give = [&](std::uint64_t bits) {
    bits |= sign;
    std::memcpy(&value, &bits, sizeof value);
    return std::from_chars_result{p, std::errc()};
  };

  if (StartsWithIgnoringCase(p, last, "inf")) {
    p += StartsWithIgnoringCase(p, last, "infinity") ? 8 : 3;
    return give(kInfinityBits);
  }
  if (StartsWithIgnoringCase(p, last, "nan")) {
    p = PastNanChars(p + 3, last);
    return give(kQuietNanBits);
  }

  Decimal decimal;
  bool any_digit = false;
  for (; p != last && IsDigit(*p); ++p) {
    decimal.Add(*p, false);
    any_digit = true;
  }
  if (p != last && *p == '.') {
    for (++p; p != last && IsDigit(*p); ++p) {
      decimal.Add(*p, true);
      any_digit = true;
    }
  }
  if (!any_digit) return {first, std::errc::invalid_argument};
  if (decimal.dropped_nonzero) decimal.AddStickyDigit();

  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    const bool negative_exponent = q != last && *q == '-';
    if (q != last && (*q == '-' || *q == '+')) ++q;
    if (q != last && IsDigit(*q)) {
      std::int64_t written = 0;
      for (; q != last && IsDigit(*q); ++q) {
        written = written >= Decimal::kExponentCap / 10
                      ? Decimal::kExponentCap
                      : written * 10 + (*q - '0');
      }
      decimal.Shift(negative_exponent ? -written : written);
      p = q;
    }
  }

  if (decimal.digits.empty()) return give(0);
  const std::optional<std::uint64_t> bits = NearestDouble(decimal);
  if (!bits) return {p, std::errc::result_out_of_range};
  return give(*bits);
}

std::from_chars_result DoubleFromChars(const char* first, const char* last,
                                       double& value) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, value, std::chars_format::general);
#else
  return DecimalToDouble(first, last, value);
#endif
}

}  // namespace kiv::iface::printqualitysettings::tools
