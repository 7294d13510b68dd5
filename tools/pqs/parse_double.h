#ifndef PRINTQUALITYSETTINGS_TOOLS_PQS_PARSE_DOUBLE_H_
#define PRINTQUALITYSETTINGS_TOOLS_PQS_PARSE_DOUBLE_H_

// Decimal text to double, exactly and without a locale, with every standard
// library: std::from_chars where it reads a double, our own reader where it
// does not (libc++ before 20, for one).

#include <charconv>

namespace kiv::iface::printqualitysettings::tools {

// Reads a double from the start of [first, last) as
// std::from_chars(first, last, value, std::chars_format::general) does:
//  - an optional "-" (no "+", no white space), then
//  - decimal digits with an optional "." (at least one digit) and an
//    optional exponent, "e" or "E" with an optional sign and digits; an "e"
//    without digits is not taken; or
//  - "inf", "infinity", "nan" or "nan(" letters, digits, "_" ")", in any
//    case; every NaN is the quiet NaN 7FF8000000000000 with the sign given.
// The value is the double nearest to the decimal number, ties to even,
// however many digits it has. A number that rounds to an infinity, or to
// zero from digits that are not all 0, gives result_out_of_range; no number
// gives invalid_argument with `ptr` == `first`. Either leaves `value` alone.
std::from_chars_result DecimalToDouble(const char* first, const char* last,
                                       double& value);

// std::from_chars(first, last, value, std::chars_format::general) where the
// standard library has it, DecimalToDouble where it does not.
std::from_chars_result DoubleFromChars(const char* first, const char* last,
                                       double& value);

}  // namespace kiv::iface::printqualitysettings::tools

#endif  // PRINTQUALITYSETTINGS_TOOLS_PQS_PARSE_DOUBLE_H_
