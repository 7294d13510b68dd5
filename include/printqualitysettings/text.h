#ifndef PRINTQUALITYSETTINGS_TEXT_H_
#define PRINTQUALITYSETTINGS_TEXT_H_

// The text forms: each settings value's name in both directions (ToString,
// FromString, operator<< and operator>>), and ToString of the basic values a
// message carries.
//
//   namespace pqs = kiv::iface::printqualitysettings;
//
//   std::string text = pqs::ToString(pqs::RENDERINGINTENT_SATURATION);
//   // text == "RENDERINGINTENT_SATURATION"
//   pqs::RenderingIntent intent =
//       pqs::FromString<pqs::RenderingIntent>("RENDERINGINTENT_ABSOLUTE");
//   std::cout << intent;  // RENDERINGINTENT_ABSOLUTE
//   std::cout << static_cast<pqs::RenderingIntent>(7);
//   // unknown RenderingIntent
//   text = pqs::ToString(1.5);  // "1.5"

#include <iosfwd>
#include <string>

#include "printqualitysettings/enums.h"
#include "printqualitysettings/export.h"

namespace kiv::iface::printqualitysettings {

// Writes the value's enumerator name, or "unknown <Type>" for a value that is
// no enumerator, with the stream's formatted insertion of a text: width, fill
// and adjustment apply, the width is reset to 0, nothing else is written.
PRINTQUALITYSETTINGS_EXPORT std::ostream& operator<<(
    std::ostream& stream, const BlackpointCompensation& value);
PRINTQUALITYSETTINGS_EXPORT std::ostream& operator<<(
    std::ostream& stream, const ImageMoireReduction& value);
PRINTQUALITYSETTINGS_EXPORT std::ostream& operator<<(
    std::ostream& stream, const ForceBlackOverprint& value);
PRINTQUALITYSETTINGS_EXPORT std::ostream& operator<<(
    std::ostream& stream, const OverruleEmbeddedProfileIntent& value);
PRINTQUALITYSETTINGS_EXPORT std::ostream& operator<<(
    std::ostream& stream, const RenderingIntent& value);

// Returns the enumerator of E whose name is exactly `text`: same length, same
// bytes, case-sensitive, nothing trimmed, an embedded NUL is an ordinary
// character. Any other text is a fatal error, reported once through the
// diagnostics library (code 1, subcode 11504, component
// "PRINTQUALITYSETTINGS"); if the report returns, the result is E's
// enumerator with value 0. Nothing is thrown for such a text.
//
// Provided for the print-quality enumerations only.
template <typename E>
E FromString(const std::string& text);

extern template PRINTQUALITYSETTINGS_EXPORT BlackpointCompensation
FromString<BlackpointCompensation>(const std::string& text);
extern template PRINTQUALITYSETTINGS_EXPORT ImageMoireReduction
FromString<ImageMoireReduction>(const std::string& text);
extern template PRINTQUALITYSETTINGS_EXPORT ForceBlackOverprint
FromString<ForceBlackOverprint>(const std::string& text);
extern template PRINTQUALITYSETTINGS_EXPORT OverruleEmbeddedProfileIntent
FromString<OverruleEmbeddedProfileIntent>(const std::string& text);
extern template PRINTQUALITYSETTINGS_EXPORT RenderingIntent
FromString<RenderingIntent>(const std::string& text);

// Converts the stream's whole text, as str() returns it, with FromString and
// stores the result. The stream itself is left alone: no character is read
// through it, its read position and state flags stay as they were, and a
// failed stream is converted all the same. The text must therefore be exactly
// one name, with no surrounding white space.
PRINTQUALITYSETTINGS_EXPORT std::istream& operator>>(
    std::istringstream& stream, BlackpointCompensation& value);
PRINTQUALITYSETTINGS_EXPORT std::istream& operator>>(
    std::istringstream& stream, ImageMoireReduction& value);
PRINTQUALITYSETTINGS_EXPORT std::istream& operator>>(
    std::istringstream& stream, ForceBlackOverprint& value);
PRINTQUALITYSETTINGS_EXPORT std::istream& operator>>(
    std::istringstream& stream, OverruleEmbeddedProfileIntent& value);
PRINTQUALITYSETTINGS_EXPORT std::istream& operator>>(std::istringstream& stream,
                                                     RenderingIntent& value);

// Returns the text that inserting `value` into a fresh, default-constructed
// std::ostringstream gives, under the global locale in force at the call:
// an unsigned char as the one character with that code, bool as "1" or "0",
// double in general notation with six significant digits, an integer in
// decimal (with the locale's digit grouping), a text unchanged with every
// byte, an enumeration as its name.
//
// Provided for exactly the types instantiated below.
template <typename T>
std::string ToString(const T& value);

extern template PRINTQUALITYSETTINGS_EXPORT std::string ToString<unsigned char>(
    const unsigned char& value);
extern template PRINTQUALITYSETTINGS_EXPORT std::string ToString<int>(
    const int& value);
extern template PRINTQUALITYSETTINGS_EXPORT std::string ToString<long long>(
    const long long& value);
extern template PRINTQUALITYSETTINGS_EXPORT std::string ToString<double>(
    const double& value);
extern template PRINTQUALITYSETTINGS_EXPORT std::string ToString<std::string>(
    const std::string& value);
extern template PRINTQUALITYSETTINGS_EXPORT std::string ToString<bool>(
    const bool& value);
extern template PRINTQUALITYSETTINGS_EXPORT std::string
ToString<BlackpointCompensation>(const BlackpointCompensation& value);
extern template PRINTQUALITYSETTINGS_EXPORT std::string
ToString<ImageMoireReduction>(const ImageMoireReduction& value);
extern template PRINTQUALITYSETTINGS_EXPORT std::string
ToString<ForceBlackOverprint>(const ForceBlackOverprint& value);
extern template PRINTQUALITYSETTINGS_EXPORT std::string ToString<
    OverruleEmbeddedProfileIntent>(const OverruleEmbeddedProfileIntent& value);
extern template PRINTQUALITYSETTINGS_EXPORT std::string
ToString<RenderingIntent>(const RenderingIntent& value);

}  // namespace kiv::iface::printqualitysettings

#endif  // PRINTQUALITYSETTINGS_TEXT_H_
