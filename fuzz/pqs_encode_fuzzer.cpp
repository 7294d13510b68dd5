// `pqs encode [-b] --from -` on arbitrary typed lines, run through RunPqs
// with string streams. Whatever the lines, the command returns 0 or 1, never
// 2: its command line is right. On 1 it prints nothing on standard output
// and exactly one line "pqs: ..." on standard error, which names a line of
// the input that holds a word (not a blank line or a comment), with the type
// that the line's first word names if it says one; the lines before that one
// encode on their own, and the lines up to it fail with the same error. The
// only error that names no line says that the input holds no TYPE VALUE
// line, and only an input without one gets it. On 0 it prints nothing on
// standard error, and the message as hex (uppercase pairs, a space between,
// one line) or raw bytes (-b); `pqs decode --typed` of that message, as the
// types that the lines name, prints lines that `encode --from` turns into
// the same bytes again.
//
// The lines are read here apart from pqs's reader, by what its help says:
// a line ends at "\n", at "\r\n" or at the input's end, a CR before the end
// of the input ending the last line; blanks are spaces and tabs; a line of
// blanks, or one whose first word begins with "#", holds no value; a first
// word that begins with a digit is OFFSET:LENGTH, and the type follows it.
//
// Input: a first line that names the output (kModes: "hex-output", the
// default, or "binary-output" for -b), then the typed lines as standard
// input. While fuzzing, an input whose first line is no mode word is all
// typed lines, encoded to hex. A seed of the corpus must name its mode, and
// its name says what it must do: "ok_..." and "every_type_..." encode,
// "bad_..." fail. A seed named every_type_... names every type, once each,
// in the table's order, so that a type added to the table is added to such
// seeds too.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "pqs/wire_types.h"
#include "pqs_run.h"

namespace pqs = kiv::iface::printqualitysettings;

namespace {

// How the message is written.
struct ModeWord {
  std::string_view word;
  bool binary;
};

constexpr ModeWord kModes[] = {
    {"hex-output", false},
    {"binary-output", true},
};

// What a seed's name says it must do.
constexpr std::string_view kEncodes = "ok_";
constexpr std::string_view kFails = "bad_";

constexpr std::string_view kName = "standard input";
constexpr std::string_view kNoValueLine =
    "pqs: standard input holds no TYPE VALUE line\n";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct Line {
  std::size_t end;  // where the line's end ends in the input
  bool holds_value;
  std::string type;  // the word that names its type, when it holds a value
};

std::size_t SkipBlanks(std::string_view text, std::size_t at) {
  while (at < text.size() && IsBlank(text[at])) ++at;
  return at;
}

std::size_t WordEnd(std::string_view text, std::size_t at) {
  while (at < text.size() && !IsBlank(text[at])) ++at;
  return at;
}

// The lines of `input`, as pqs's help describes them.
std::vector<Line> LinesOf(std::string_view input) {
  std::vector<Line> lines;
  for (std::size_t start = 0; start < input.size();) {
    std::size_t newline = input.find('\n', start);
    const std::size_t end =
        newline == std::string_view::npos ? input.size() : newline + 1;
    if (newline == std::string_view::npos) newline = input.size();
    std::string_view text = input.substr(start, newline - start);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    Line line{end, false, ""};
    std::size_t word = SkipBlanks(text, 0);
    line.holds_value = word < text.size() && text[word] != '#';
    if (line.holds_value) {
      if (IsDigit(text[word])) word = SkipBlanks(text, WordEnd(text, word));
      line.type = std::string(text.substr(word, WordEnd(text, word) - word));
    }
    lines.push_back(line);
    start = end;
  }
  return lines;
}

std::vector<std::string> EncodeArgs(bool binary) {
  std::vector<std::string> args = {"encode"};
  if (binary) args.emplace_back("-b");
  args.emplace_back("--from");
  args.emplace_back("-");
  return args;
}

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The bytes of encode's hex line: uppercase pairs, one space between them,
// a line end after the last; false if `hex` is not such a line.
bool HexMessage(std::string_view hex, std::string& bytes) {
  if (hex.size() % 3 != 0 || hex.empty() || hex.back() != '\n') return false;
  for (std::size_t at = 0; at < hex.size(); at += 3) {
    const int high = HexDigit(hex[at]);
    const int low = HexDigit(hex[at + 1]);
    const char after = hex[at + 2];
    if (high < 0 || low < 0 || after != (at + 3 == hex.size() ? '\n' : ' ')) {
      return false;
    }
    bytes += static_cast<char>(high << 4 | low);
  }
  return true;
}

// The line that an error line names ("pqs: standard input, line 3 (int):
// ..."), from 1, and the type it names in parentheses, if any; 0 if it
// names none.
std::size_t NamedLine(const std::string& error, std::string& type) {
  const std::string prefix = "pqs: " + std::string(kName) + ", line ";
  if (error.rfind(prefix, 0) != 0) return 0;
  std::size_t at = prefix.size();
  std::size_t number = 0;
  while (at < error.size() && IsDigit(error[at]) && number < 1u << 30) {
    number = number * 10 + static_cast<std::size_t>(error[at++] - '0');
  }
  if (error.compare(at, 2, " (") == 0) {
    const std::size_t close = error.find("): ", at);
    if (close == std::string::npos) return 0;
    type = error.substr(at + 2, close - at - 2);
  } else if (error.compare(at, 2, ": ") != 0) {
    return 0;
  }
  return number;
}

void CheckFailure(const fuzz::PqsOutcome& outcome, bool binary,
                  std::string_view input, const std::vector<Line>& lines) {
  const std::string& err = outcome.err;
  FUZZ_CHECK(outcome.out.empty(),
             "a failed encode writes nothing; wrote %zu bytes, stderr: %s",
             outcome.out.size(), fuzz::Escaped(err).c_str());
  FUZZ_CHECK(fuzz::IsOneErrorLine(err),
             "failure prints one line \"pqs: ...\" on standard error, not "
             "\"%s\"",
             fuzz::Escaped(err).c_str());
  const bool any_value =
      std::any_of(lines.begin(), lines.end(),
                  [](const Line& line) { return line.holds_value; });
  if (err == kNoValueLine) {
    FUZZ_CHECK(
        !any_value, "%s, but line %zu holds a word", fuzz::Escaped(err).c_str(),
        static_cast<std::size_t>(
            std::find_if(lines.begin(), lines.end(),
                         [](const Line& line) { return line.holds_value; }) -
            lines.begin() + 1));
    return;
  }
  std::string type;
  const std::size_t number = NamedLine(err, type);
  FUZZ_CHECK(
      number >= 1 && number <= lines.size() && lines[number - 1].holds_value,
      "the error names one of the %zu lines that holds a word: %s",
      lines.size(), fuzz::Escaped(err).c_str());
  const Line& line = lines[number - 1];
  FUZZ_CHECK(type.empty() || type == line.type,
             "the error's type \"%s\" is the one that line %zu names, \"%s\"",
             fuzz::Escaped(type).c_str(), number,
             fuzz::Escaped(line.type).c_str());
  // The fault is on that line: the lines before it encode, and the lines up
  // to it fail alike.
  const std::size_t before = number == 1 ? 0 : lines[number - 2].end;
  const fuzz::PqsOutcome head =
      fuzz::RunPqs(EncodeArgs(binary), input.substr(0, before));
  FUZZ_CHECK(head.status == 0 || head.err == kNoValueLine,
             "the %zu lines before line %zu encode alone; exit %d, stderr: %s",
             number - 1, number, head.status, fuzz::Escaped(head.err).c_str());
  const fuzz::PqsOutcome upto =
      fuzz::RunPqs(EncodeArgs(binary), input.substr(0, line.end));
  FUZZ_CHECK(upto.status == 1 && upto.err == err,
             "lines 1 to %zu alone fail as the whole input does (%s); exit "
             "%d, stderr: %s",
             number, fuzz::Escaped(err).c_str(), upto.status,
             fuzz::Escaped(upto.err).c_str());
}

void CheckSuccess(const fuzz::PqsOutcome& outcome, bool binary,
                  const std::vector<Line>& lines) {
  FUZZ_CHECK(outcome.err.empty(), "success prints no error, not %s",
             fuzz::Escaped(outcome.err).c_str());
  std::string bytes;
  if (binary) {
    bytes = outcome.out;
  } else {
    FUZZ_CHECK(HexMessage(outcome.out, bytes),
               "the message is one line of uppercase hex pairs: %s",
               fuzz::Escaped(outcome.out).c_str());
  }
  std::string type_list;
  std::size_t values = 0;
  for (const Line& line : lines) {
    if (!line.holds_value) continue;
    FUZZ_CHECK(pqs::tools::FindWireType(line.type) != nullptr,
               "a line of a success names a type, not \"%s\"",
               fuzz::Escaped(line.type).c_str());
    if (!type_list.empty()) type_list += ',';
    type_list += line.type;
    ++values;
  }
  FUZZ_CHECK(values > 0, "a success holds a TYPE VALUE line");

  const fuzz::PqsOutcome decoded =
      fuzz::RunPqs({"decode", "-b", "--typed", type_list}, bytes);
  FUZZ_CHECK(decoded.status == 0 &&
                 static_cast<std::size_t>(std::count(
                     decoded.out.begin(), decoded.out.end(), '\n')) == values,
             "decode --typed %s reads the %zu bytes as the %zu values; exit "
             "%d, stderr: %s",
             fuzz::Escaped(type_list).c_str(), bytes.size(), values,
             decoded.status, fuzz::Escaped(decoded.err).c_str());
  const fuzz::PqsOutcome again = fuzz::RunPqs(EncodeArgs(true), decoded.out);
  FUZZ_CHECK(again.status == 0 && again.out == bytes,
             "encode --from of decode's typed lines writes the %zu bytes "
             "again; exit %d, %zu bytes, stderr: %s",
             bytes.size(), again.status, again.out.size(),
             fuzz::Escaped(again.err).c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string bytes(data, data + size);
  const std::string_view whole = bytes;
  const std::string& seed = fuzz::SeedName();
  bool binary = false;
  std::string_view input = whole;
  const std::size_t mode_end = whole.find('\n');
  bool mode_named = false;
  for (const ModeWord& mode : kModes) {
    if (mode_end != std::string_view::npos &&
        whole.substr(0, mode_end) == mode.word) {
      binary = mode.binary;
      input = whole.substr(mode_end + 1);
      mode_named = true;
    }
  }
  FUZZ_CHECK(mode_named || seed.empty(),
             "seed %s names no mode in its first line (hex-output or "
             "binary-output)",
             seed.c_str());
  const bool every_type = fuzz::SeedHoldsEveryType();
  const bool must_encode = seed.rfind(kEncodes, 0) == 0 || every_type;
  const bool must_fail = seed.rfind(kFails, 0) == 0;
  FUZZ_CHECK(seed.empty() || must_encode || must_fail,
             "seed %s says by its name whether it encodes (%s..., "
             "every_type_...) or fails (%s...)",
             seed.c_str(), std::string(kEncodes).c_str(),
             std::string(kFails).c_str());

  const fuzz::PqsOutcome outcome = fuzz::RunPqs(EncodeArgs(binary), input);
  const std::vector<Line> lines = LinesOf(input);
  FUZZ_CHECK(outcome.status == 0 || outcome.status == 1,
             "encode --from - exits 0 or 1, not %d; stderr: %s", outcome.status,
             fuzz::Escaped(outcome.err).c_str());
  if (outcome.status == 0) {
    CheckSuccess(outcome, binary, lines);
  } else {
    CheckFailure(outcome, binary, input, lines);
  }

  FUZZ_CHECK(!must_encode || outcome.status == 0,
             "seed %s encodes, as its name says; stderr: %s", seed.c_str(),
             fuzz::Escaped(outcome.err).c_str());
  FUZZ_CHECK(!must_fail || outcome.status == 1,
             "seed %s fails, as its name says", seed.c_str());
  if (every_type) {
    std::vector<std::string_view> named;
    for (const Line& line : lines) {
      if (line.holds_value) named.emplace_back(line.type);
    }
    FUZZ_CHECK(named == pqs::tools::WireTypeNames(),
               "seed %s names every type once, in the table's order, as its "
               "name says: a type added to the table needs a line here",
               seed.c_str());
  }
  return 0;
}
