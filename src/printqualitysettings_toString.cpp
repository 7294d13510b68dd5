// Text forms of the print-quality settings: enumerator names in both
// directions, the fatal report for a text that names no enumerator, and
// ToString for every value type of the interface.

#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "internal/enum_table.h"
#include "internal/fast_to_string.h"
#include "internal/settings_types.h"
#include "internal/stream_to_string.h"
#include "printqualitysettings/text.h"
#include "tovu_quen/tovu_quen.h"

namespace kiv::iface::printqualitysettings {
namespace {

template <typename E>
std::ostream& InsertName(std::ostream& stream, E value) {
  // A string_view is inserted exactly as the NUL-terminated name would be:
  // the same formatted insertion, padded to the width, which it resets.
  return stream << enumerators_internal::Text(value);
}

template <typename E>
std::istream& ExtractWholeText(std::istringstream& stream, E& value) {
  value = FromString<E>(stream.str());
  return stream;
}

// The fatal report for a text that names no enumerator: the same code,
// subcode, file, function and component for every type, and each type's
// own message and line (its row's report_line in the settings list).
constexpr int kReportCode = 1;
constexpr int kReportSubcode = 11504;
constexpr const char* kReportFile = "src\\printqualitysettings_toString";
constexpr const char* kReportFunction =
    "kiv::iface::printqualitysettings::FromString";
constexpr const char* kReportComponent = "PRINTQUALITYSETTINGS";

// kFormat has one %s, for the text; kLine is the line the report names.
template <typename E>
struct NotANameReport;
#define PRINTQUALITYSETTINGS_NOT_A_NAME_REPORT(Type, report_line)          \
  template <>                                                              \
  struct NotANameReport<Type> {                                            \
    static constexpr const char* kFormat = "Value is not a " #Type ": %s"; \
    static constexpr int kLine = report_line;                              \
  };
PRINTQUALITYSETTINGS_FOR_EACH_SETTING(PRINTQUALITYSETTINGS_NOT_A_NAME_REPORT)
#undef PRINTQUALITYSETTINGS_NOT_A_NAME_REPORT

// The text reaches the report only as the argument of its format, cut at its
// first NUL character.
template <typename E>
void ReportNotAName(const std::string& text) {
  using Report = NotANameReport<E>;
  tovu_quen_log(kReportFile, Report::kLine, kReportFunction, kReportComponent,
                tovu_quen_fatal(kReportCode, kReportSubcode, Report::kFormat,
                                text.c_str()));
}

}  // namespace

template <typename E>
E FromString(const std::string& text) {
  if (const auto value = TryFromString<E>(text)) return *value;
  ReportNotAName<E>(text);
  return static_cast<E>(0);
}

// One body for every type. The text is by definition the stream form's: a
// fresh stream with every default setting and the global locale of the
// moment, the value inserted once, the content returned. A shortcut gives
// that same text without a stream where it is certain of it; everywhere
// else the stream form runs.
template <typename T>
std::string ToString(const T& value) {
  internal::ShortcutBuffer buffer;
  if (const std::optional<std::string_view> text =
          internal::ShortcutText(value, buffer)) {
    return std::string(*text);
  }
  return internal::StreamToString(value);
}

template std::string ToString<unsigned char>(const unsigned char&);
template std::string ToString<int>(const int&);
template std::string ToString<long long>(const long long&);
template std::string ToString<double>(const double&);
template std::string ToString<std::string>(const std::string&);
template std::string ToString<bool>(const bool&);

// FromString, the stream operators and ToString of each settings type. An
// operation of a listed type that text.h does not declare as exported is
// missing from the library's exports, which abi.exported_symbols holds
// against their list. (Type names a type, which takes no parentheses.)
// NOLINTBEGIN(bugprone-macro-parentheses)
#define PRINTQUALITYSETTINGS_DEFINE_TEXT_FORMS(Type, report_line)     \
  template Type FromString<Type>(const std::string&);                 \
  std::ostream& operator<<(std::ostream& stream, const Type& value) { \
    return InsertName(stream, value);                                 \
  }                                                                   \
  std::istream& operator>>(std::istringstream& stream, Type& value) { \
    return ExtractWholeText(stream, value);                           \
  }                                                                   \
  template std::string ToString<Type>(const Type&);
// NOLINTEND(bugprone-macro-parentheses)
PRINTQUALITYSETTINGS_FOR_EACH_SETTING(PRINTQUALITYSETTINGS_DEFINE_TEXT_FORMS)
#undef PRINTQUALITYSETTINGS_DEFINE_TEXT_FORMS

}  // namespace kiv::iface::printqualitysettings
