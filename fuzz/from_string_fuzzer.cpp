// Arbitrary text through FromString and the stream extraction of each of the
// settings types. A text is accepted exactly when it is one of the type's
// names, and then yields that enumerator without a report. Any other text
// yields the enumerator with value 0 after exactly one fatal report, whose
// argument is the text up to its first NUL and whose other fields are the
// type's fixed ones.
//
// A seed of the corpus named "name_<text in lower case>" must be a name of
// some type, and every other seed a text that no type takes, so that a seed
// that no longer tries what its name says fails the replay.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>

#include "fuzz_check.h"
#include "internal/enum_table.h"
#include "printqualitysettings/printqualitysettings.h"
#include "support/expected_enum_texts.h"
#include "tovu_quen/tovu_quen.h"

namespace pqs = kiv::iface::printqualitysettings;

namespace {

// What the counting handler has seen since the last Reset.
struct Reports {
  int count = 0;
  int code = 0;
  int subcode = 0;
  int line = 0;
  std::string format;
  std::string argument;
  std::string file;
  std::string function;
  std::string component;

  void Reset() { *this = Reports(); }
};

void CountReport(const tovu_quen_report* report, void* context) {
  auto& seen = *static_cast<Reports*>(context);
  ++seen.count;
  seen.code = report->code;
  seen.subcode = report->subcode;
  seen.line = report->line;
  seen.format = report->format;
  seen.argument = report->argument;
  seen.file = report->file;
  seen.function = report->function;
  seen.component = report->component;
}

Reports& InstalledReports() {
  static Reports seen;
  static const bool installed =
      (tovu_quen_set_handler(&CountReport, &seen, nullptr, nullptr), true);
  static_cast<void>(installed);
  return seen;
}

// The names and the report of each type, written out by hand so that a fault
// in the library's own table cannot hide itself.
template <typename E>
using Expected = printqualitysettings_test::ExpectedTexts<E>;

// The value of the enumerator named exactly `text`, if any.
template <typename E>
std::optional<std::int32_t> ValueNamed(std::string_view text) {
  for (const auto& named : Expected<E>::kNamed) {
    if (named.name == text) return static_cast<std::int32_t>(named.value);
  }
  return std::nullopt;
}

// Runs `convert` on `text` and checks its result and the reports it made.
template <typename E, typename Convert>
void CheckConversion(const char* how, const std::string& text,
                     Convert convert) {
  Reports& seen = InstalledReports();
  seen.Reset();
  const auto result = static_cast<std::int32_t>(convert(text));
  const std::string shown = fuzz::Escaped(text);

  if (const auto named = ValueNamed<E>(text)) {
    FUZZ_CHECK(seen.count == 0 && result == *named,
               "%s accepts \"%s\" as %d without a report; got %d after %d "
               "reports",
               how, shown.c_str(), *named, result, seen.count);
    return;
  }
  FUZZ_CHECK(seen.count == 1 && result == 0,
             "%s rejects \"%s\" with one report and value 0; got %d after %d "
             "reports",
             how, shown.c_str(), result, seen.count);
  const std::string argument = text.substr(0, text.find('\0'));
  FUZZ_CHECK(seen.argument == argument,
             "%s reports \"%s\" as \"%s\"; the argument was \"%s\"", how,
             shown.c_str(), fuzz::Escaped(argument).c_str(),
             fuzz::Escaped(seen.argument).c_str());
  FUZZ_CHECK(
      seen.format == Expected<E>::kFormat && seen.line == Expected<E>::kLine,
      "%s reports with the format \"%s\" at line %d; got \"%s\" at %d", how,
      Expected<E>::kFormat.data(), Expected<E>::kLine, seen.format.c_str(),
      seen.line);
  FUZZ_CHECK(
      seen.code == 1 && seen.subcode == 11504 &&
          seen.file == "src\\printqualitysettings_toString" &&
          seen.function == "kiv::iface::printqualitysettings::FromString" &&
          seen.component == "PRINTQUALITYSETTINGS",
      "%s reports 1/11504 from src\\printqualitysettings_toString, "
      "kiv::iface::printqualitysettings::FromString, "
      "PRINTQUALITYSETTINGS; got %d/%d from %s, %s, %s",
      how, seen.code, seen.subcode, seen.file.c_str(), seen.function.c_str(),
      seen.component.c_str());
}

// Extraction converts the stream's whole text and leaves the stream alone,
// also when the stream has already failed.
template <typename E>
E Extract(const std::string& text, std::ios_base::iostate state) {
  std::istringstream stream(text);
  stream.setstate(state);
  auto value = static_cast<E>(-1);
  std::istream& returned = stream >> value;
  FUZZ_CHECK(&returned == &stream && stream.rdstate() == state &&
                 stream.rdbuf()->pubseekoff(0, std::ios_base::cur,
                                            std::ios_base::in) == 0,
             "extraction of \"%s\" returns the stream, leaving its state and "
             "read position",
             fuzz::Escaped(text).c_str());
  return value;
}

template <typename E>
void CheckType(const std::string& text) {
  CheckConversion<E>("FromString", text, &pqs::FromString<E>);
  CheckConversion<E>("operator>>", text, [](const std::string& t) {
    return Extract<E>(t, std::ios_base::goodbit);
  });
  CheckConversion<E>("operator>> on a failed stream", text,
                     [](const std::string& t) {
                       return Extract<E>(t, std::ios_base::failbit);
                     });
}

// Checks every type on `text`; returns whether one of them takes it.
template <typename... E>
bool CheckEveryType(const std::string& text, std::tuple<E...>*) {
  (CheckType<E>(text), ...);
  return (ValueNamed<E>(text).has_value() || ...);
}

std::string Lowercase(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

void CheckSeedMeansItsName(const std::string& text, bool is_a_name) {
  const std::string& seed = fuzz::SeedName();
  constexpr std::string_view kNamePrefix = "name_";
  if (seed.compare(0, kNamePrefix.size(), kNamePrefix) == 0) {
    FUZZ_CHECK(is_a_name && seed.substr(kNamePrefix.size()) == Lowercase(text),
               "seed %s holds \"%s\", which is not the name its file is "
               "named after",
               seed.c_str(), fuzz::Escaped(text).c_str());
  } else {
    FUZZ_CHECK(!is_a_name,
               "seed %s holds \"%s\", now the name of an enumerator; a "
               "name's seed is called name_<the name in lower case>",
               seed.c_str(), fuzz::Escaped(text).c_str());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string text(data, data + size);
  const bool is_a_name =
      CheckEveryType(text, static_cast<pqs::internal::AllEnums*>(nullptr));
  if (!fuzz::SeedName().empty()) CheckSeedMeansItsName(text, is_a_name);
  return 0;
}
