// Text forms of the print-quality settings: enumerator names in both
// directions, the fatal report for a text that names no enumerator, and
// ToString for every value type of the interface.

#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "internal/enum_table.h"
#include "internal/fast_to_string.h"
#include "internal/stream_to_string.h"
#include "printqualitysettings/text.h"
#include "tovu_quen/tovu_quen.h"

namespace kiv::iface::printqualitysettings {
namespace {

template <typename E>
std::ostream& InsertName(std::ostream& stream, E value) {
  // A string_view is inserted exactly as the NUL-terminated name would be:
  // the same formatted insertion, padded to the width, which it resets.
  return stream << internal::NameOf(value);
}

template <typename E>
std::istream& ExtractWholeText(std::istringstream& stream, E& value) {
  value = FromString<E>(stream.str());
  return stream;
}

// The text reaches the report only as the argument of its format, cut at its
// first NUL character.
template <typename E>
void ReportNotAName(const std::string& text) {
  using Table = internal::EnumTable<E>;
  tovu_quen_log(internal::kReportFile, Table::kReportLine,
                internal::kReportFunction, internal::kReportComponent,
                tovu_quen_fatal(internal::kReportCode, internal::kReportSubcode,
                                Table::kReportFormat.data(), text.c_str()));
}

}  // namespace

template <typename E>
E FromString(const std::string& text) {
  if (const auto value = internal::FindByName<E>(text)) return *value;
  ReportNotAName<E>(text);
  return static_cast<E>(0);
}

template BlackpointCompensation FromString<BlackpointCompensation>(
    const std::string&);
template ImageMoireReduction FromString<ImageMoireReduction>(
    const std::string&);
template ForceBlackOverprint FromString<ForceBlackOverprint>(
    const std::string&);
template OverruleEmbeddedProfileIntent
FromString<OverruleEmbeddedProfileIntent>(const std::string&);
template RenderingIntent FromString<RenderingIntent>(const std::string&);

std::ostream& operator<<(std::ostream& stream,
                         const BlackpointCompensation& value) {
  return InsertName(stream, value);
}
std::ostream& operator<<(std::ostream& stream,
                         const ImageMoireReduction& value) {
  return InsertName(stream, value);
}
std::ostream& operator<<(std::ostream& stream,
                         const ForceBlackOverprint& value) {
  return InsertName(stream, value);
}
std::ostream& operator<<(std::ostream& stream,
                         const OverruleEmbeddedProfileIntent& value) {
  return InsertName(stream, value);
}
std::ostream& operator<<(std::ostream& stream, const RenderingIntent& value) {
  return InsertName(stream, value);
}

std::istream& operator>>(std::istringstream& stream,
                         BlackpointCompensation& value) {
  return ExtractWholeText(stream, value);
}
std::istream& operator>>(std::istringstream& stream,
                         ImageMoireReduction& value) {
  return ExtractWholeText(stream, value);
}
std::istream& operator>>(std::istringstream& stream,
                         ForceBlackOverprint& value) {
  return ExtractWholeText(stream, value);
}
std::istream& operator>>(std::istringstream& stream,
                         OverruleEmbeddedProfileIntent& value) {
  return ExtractWholeText(stream, value);
}
std::istream& operator>>(std::istringstream& stream, RenderingIntent& value) {
  return ExtractWholeText(stream, value);
}

// One body for every type. The text is by definition the stream form's: a
// fresh stream with every default setting and the global locale of the
// moment, the value inserted once, the content returned. A shortcut gives
// that same text without a stream where it is certain of it, and the result
// is made from it at once. Everywhere else, and when there is no memory for
// the result, the stream form runs, so that a lack of memory has exactly the
// stream form's outcome (the characters that reached its buffer, or
// std::bad_alloc).
template <typename T>
std::string ToString(const T& value) {
  internal::ShortcutBuffer buffer;
  if (const std::optional<std::string_view> text =
          internal::ShortcutText(value, buffer)) {
    try {
      return std::string(*text);
    } catch (const std::bad_alloc&) {
      // The stream form below meets the same lack of memory in its own way.
    }
  }
  return internal::StreamToString(value);
}

template std::string ToString<unsigned char>(const unsigned char&);
template std::string ToString<int>(const int&);
template std::string ToString<long long>(const long long&);
template std::string ToString<double>(const double&);
template std::string ToString<std::string>(const std::string&);
template std::string ToString<bool>(const bool&);
template std::string ToString<BlackpointCompensation>(
    const BlackpointCompensation&);
template std::string ToString<ImageMoireReduction>(const ImageMoireReduction&);
template std::string ToString<ForceBlackOverprint>(const ForceBlackOverprint&);
template std::string ToString<OverruleEmbeddedProfileIntent>(
    const OverruleEmbeddedProfileIntent&);
template std::string ToString<RenderingIntent>(const RenderingIntent&);

}  // namespace kiv::iface::printqualitysettings
