#ifndef PRINTQUALITYSETTINGS_TOOLS_PQS_DOUBLE_FROM_CHARS_H_
#define PRINTQUALITYSETTINGS_TOOLS_PQS_DOUBLE_FROM_CHARS_H_

// Decimal text to double, exactly and without a locale, by fast_float, the
// same on every standard library (libc++ before 20 has no std::from_chars
// for double).

#include <charconv>

namespace kiv::iface::printqualitysettings::tools {

// Reads a double from the start of [first, last) as
// std::from_chars(first, last, value, std::chars_format::general) does:
//  - an optional "-" (no "+", no white space), then
//  - decimal digits with an optional "." (at least one digit) and an
//    optional exponent, "e" or "E" with an optional sign and digits; an "e"
//    without digits is not taken; or
//  - "inf", "infinity", "nan" or "nan(" letters, digits, "_" ")", in any
//    case; every NaN is a quiet NaN with the sign given.
// The value is the double nearest to the decimal number, ties to even,
// however many digits it has. A number too small for the least subnormal
// rounds to zero with its sign ("1e-400" is 0, "-1e-400" is -0), as strtod
// takes it; one that rounds past the greatest double gives
// result_out_of_range, and no number gives invalid_argument with `ptr` ==
// `first`. Either error leaves `value` alone.
std::from_chars_result DoubleFromChars(const char* first, const char* last,
                                       double& value);

}  // namespace kiv::iface::printqualitysettings::tools

#endif  // PRINTQUALITYSETTINGS_TOOLS_PQS_DOUBLE_FROM_CHARS_H_
