#include "pqs/double_from_chars.h"

#include <cmath>
#include <system_error>

#if PRINTQUALITYSETTINGS_PQS_FAST_FLOAT
#include <fast_float/fast_float.h>
#endif

namespace kiv::iface::printqualitysettings::tools {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

#if !PRINTQUALITYSETTINGS_PQS_FAST_FLOAT

// Whether the decimal number [first, last), which std::from_chars read
// whole and found out of a double's range, lies below that range rather
// than above it. Such a number is either below half the least subnormal
// (about 2.5e-324) or beyond the greatest double (about 1.8e308), so the
// power of ten of its first digit other than 0 tells which: negative below,
// positive above. The exponent's digits are read only as far as its sign
// and size matter.
bool IsBelowRange(const char* first, const char* last) {
  const char* at = first;
  if (at != last && *at == '-') ++at;
  while (at != last && *at == '0') ++at;
  long long place = -1;  // of the first digit other than 0
  for (; at != last && IsDigit(*at); ++at) ++place;
  if (place < 0 && at != last && *at == '.') {
    for (++at; at != last && *at == '0'; ++at) --place;
  }
  while (at != last && (IsDigit(*at) || *at == '.')) ++at;
  long long exponent = 0;
  if (at != last && (*at == 'e' || *at == 'E')) {
    ++at;
    const bool negative = at != last && *at == '-';
    if (at != last && (*at == '-' || *at == '+')) ++at;
    // Past 10^15 the exponent outweighs any number of digits a text holds.
    constexpr long long kEnough = 1000000000000000;
    for (; at != last && IsDigit(*at) && exponent < kEnough; ++at) {
      exponent = exponent * 10 + (*at - '0');
    }
    if (negative) exponent = -exponent;
  }
  return place + exponent < 0;
}

#endif

}  // namespace

std::from_chars_result DoubleFromChars(const char* first, const char* last,
                                       double& value) {
#if PRINTQUALITYSETTINGS_PQS_FAST_FLOAT
  // fast_float reads as from_chars does, but gives an infinity for a
  // number beyond the greatest double and reports no error.
  double read = 0;
  const fast_float::from_chars_result result =
      fast_float::from_chars(first, last, read);
  if (result.ec != std::errc()) return {result.ptr, result.ec};
  const char* const number = first != last && *first == '-' ? first + 1 : first;
  if (std::isinf(read) && (IsDigit(*number) || *number == '.')) {
    return {result.ptr, std::errc::result_out_of_range};
  }
  value = read;
  return {result.ptr, std::errc()};
#else
  // from_chars gives result_out_of_range for a number that rounds to zero
  // from digits that are not all 0, as for one beyond the greatest double;
  // the first is taken as the zero that it rounds to.
  const std::from_chars_result result =
      std::from_chars(first, last, value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range &&
      IsBelowRange(first, result.ptr)) {
    value = std::copysign(0.0, *first == '-' ? -1.0 : 1.0);
    return {result.ptr, std::errc()};
  }
  return result;
#endif
}

}  // namespace kiv::iface::printqualitysettings::tools
