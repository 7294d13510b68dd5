// `pqs decode [-b] [--offsets] [--exact] [--typed] TYPE[,TYPE...] [HEX]` on
// arbitrary types and bytes, run through RunPqs with string streams.
// Whatever the input, the command returns 0 or 1, or 2 for a wrong command
// line; on 0 it prints exactly one line per type and nothing on standard
// error, otherwise exactly one line "pqs: ..." on standard error. A type
// list with an empty or unknown name is a wrong command line, found before
// anything is decoded. When the message is well-formed hex, or
// raw bytes read with -b, the outcome must agree with the library's
// marshallers: success exactly when the types decode the bytes with none
// left over, and otherwise one line for each value decoded before the
// failure. With --offsets, the lines' offsets and lengths tile the message
// from offset 0, and on success cover all of it. With --typed, each line
// names its type, and `pqs encode -b --from -` on the lines of a success
// writes the bytes that the marshallers write back for the values they
// decode: the message itself, but for a bool byte other than 00, which comes
// back as 01.
//
// Input: a line of words separated by spaces, then the payload. The last
// word is the type list as the command line takes it ("int,string,bool").
// The words before it say how the payload reaches the command (kModes): as
// hex in the HEX argument ("hex-argument", the default) or on standard input
// ("hex-input"), as raw text in either place ("raw-argument", "raw-input"),
// or as raw bytes on standard input with -b ("binary-input"); and which
// options it gets (kOptions: "--offsets", "--exact", "--typed"). An input
// without a line end is all payload, decoded as every type in order from the
// HEX argument.
//
// Words and type names are names, not indices, so a seed with a line means
// the same whatever rows are added. While fuzzing, a word that is no mode or
// option is passed over, and any type list goes to the command as it is. In
// a seed of the corpus, such a word fails the replay, and so does a type
// name that is no type's, except the empty name and "nosuchtype"
// (kNoSuchType), which a seed uses for a list that must be refused. A seed's
// line names its mode, and a seed has no line end exactly when its name says
// "no_type_line", so that a seed in another form fails rather than passing
// as something else. A seed named every_type_... is decoded as every type in
// the table's order (by its line, or by having none) from bytes that reach
// the command whole, and the marshallers decode exactly one value of each
// from it, nothing left over; else it fails the replay, so that a type added
// to the list is added to such seeds too, rather than turning their bytes
// into other values.

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "fuzz_check.h"
#include "internal/marshaller_of.h"
#include "kiv/vintra/lumo/byte_stream.h"
#include "pqs/wire_types.h"
#include "pqs_run.h"

namespace pqs = kiv::iface::printqualitysettings;
using kiv::vintra::lumo::ByteStream;
using kiv::vintra::lumo::ByteStreamUnderflow;

namespace {

constexpr char kLineEnd = '\n';
constexpr char kWordEnd = ' ';
constexpr char kTypeEnd = ',';
// A type name that seeds use for one that pqs does not know.
constexpr std::string_view kNoSuchType = "nosuchtype";
// What the name of a seed without a line end says.
constexpr std::string_view kNoTypeLine = "no_type_line";

// Whether Marshaller decodes one value from `stream`; the value, encoded
// again, goes onto `again`.
template <typename Marshaller>
bool Decodes(const std::shared_ptr<ByteStream>& stream,
             const std::shared_ptr<ByteStream>& again) {
  try {
    Marshaller::Encode(again, Marshaller::Decode(stream, nullptr), nullptr);
    return true;
  } catch (const ByteStreamUnderflow&) {
    return false;
  } catch (const std::length_error&) {  // a negative text length
    return false;
  }
}

// A double by its 64 bits, which are also the 64-bit integer's wire form:
// DoubleMarshaller::Decode's double result loses a signalling NaN's quiet
// bit on 32-bit x86 (it returns through an x87 register), where pqs keeps
// every bit (wire_round_trip_test.cpp tests both).
template <>
bool Decodes<pqs::DoubleMarshaller>(const std::shared_ptr<ByteStream>& stream,
                                    const std::shared_ptr<ByteStream>& again) {
  return Decodes<pqs::LongLongMarshaller>(stream, again);
}

// A wire type: its name as the command line spells it, and a decode with
// its marshaller, not with pqs's own decode, so that the command is checked
// against the marshallers.
struct TypeRow {
  std::string_view name;
  bool (*decodes)(const std::shared_ptr<ByteStream>& stream,
                  const std::shared_ptr<ByteStream>& again);
};

// Row I of pqs's table is the type I of its list, as its header says; rows
// out of step with the list show as a command that disagrees with the
// marshallers.
template <std::size_t... I>
std::vector<TypeRow> RowsOf(std::index_sequence<I...>) {
  return {TypeRow{pqs::tools::WireTypes()[I].name,
                  &Decodes<pqs::internal::MarshallerOfT<
                      std::tuple_element_t<I, pqs::tools::WireTypeList>>>}...};
}

const std::vector<TypeRow> kTypeRows =
    RowsOf(std::make_index_sequence<pqs::tools::kWireTypeCount>());

const TypeRow* RowNamed(std::string_view name) {
  for (const TypeRow& row : kTypeRows) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

// How the payload reaches the command.
enum class Mode {
  kHexArgument,
  kHexInput,
  kRawInput,
  kRawArgument,
  kBinaryInput
};

// The command that an input asks for.
struct Command {
  Mode mode = Mode::kHexArgument;
  bool mode_named = false;
  bool offsets = false;
  bool exact = false;
  bool typed = false;
  std::string type_list;
  std::vector<const TypeRow*> types;  // null: a name that is no type
};

struct ModeWord {
  std::string_view word;
  Mode mode;
};

constexpr ModeWord kModes[] = {
    {"hex-argument", Mode::kHexArgument}, {"hex-input", Mode::kHexInput},
    {"raw-input", Mode::kRawInput},       {"raw-argument", Mode::kRawArgument},
    {"binary-input", Mode::kBinaryInput},
};

struct OptionWord {
  std::string_view word;
  bool Command::*option;
};

constexpr OptionWord kOptions[] = {
    {"--offsets", &Command::offsets},
    {"--exact", &Command::exact},
    {"--typed", &Command::typed},
};

// Applies a mode or option word to `command`; false if it is neither.
bool ApplyWord(std::string_view word, Command& command) {
  for (const ModeWord& mode : kModes) {
    if (word == mode.word) {
      command.mode = mode.mode;
      command.mode_named = true;
      return true;
    }
  }
  for (const OptionWord& option : kOptions) {
    if (word == option.word) {
      command.*option.option = true;
      return true;
    }
  }
  return false;
}

// The types of `command.type_list`, split at its commas as pqs splits it.
void FindTypes(Command& command) {
  const std::string_view list = command.type_list;
  for (std::size_t start = 0; start <= list.size();) {
    std::size_t comma = list.find(kTypeEnd, start);
    if (comma == std::string_view::npos) comma = list.size();
    const std::string_view name = list.substr(start, comma - start);
    start = comma + 1;
    const TypeRow* const row = RowNamed(name);
    FUZZ_CHECK(name != kNoSuchType || row == nullptr,
               "\"%s\", which the seeds use for a name that is no type, is "
               "a type now: choose another for kNoSuchType and the seeds",
               std::string(kNoSuchType).c_str());
    FUZZ_CHECK(row != nullptr || name.empty() || name == kNoSuchType ||
                   fuzz::SeedName().empty(),
               "seed %s names the type \"%s\", which pqs does not have: "
               "rename it in the seed, or give pqs the type back (a seed "
               "says \"%s\" or an empty name for a type that is none)",
               fuzz::SeedName().c_str(), fuzz::Escaped(name).c_str(),
               std::string(kNoSuchType).c_str());
    command.types.push_back(row);
  }
}

// The command that the input's first line asks for, and where the payload
// begins.
Command ReadCommand(const std::uint8_t* data, const std::uint8_t* end,
                    const std::uint8_t*& payload) {
  Command command;
  const std::uint8_t* const line_end = std::find(data, end, kLineEnd);
  const std::string& seed = fuzz::SeedName();
  FUZZ_CHECK(seed.empty() || (seed.find(kNoTypeLine) != std::string::npos) ==
                                 (line_end == end),
             "seed %s has %s line end, but a seed has none exactly when its "
             "name says %s (it is then all payload, decoded as every type)",
             seed.c_str(), line_end == end ? "no" : "a",
             std::string(kNoTypeLine).c_str());
  if (line_end == end) {
    payload = data;
    for (const TypeRow& row : kTypeRows) {
      if (!command.type_list.empty()) command.type_list += kTypeEnd;
      command.type_list += row.name;
      command.types.push_back(&row);
    }
    return command;
  }
  payload = line_end + 1;
  const std::string text(data, line_end);
  const std::string_view line = text;
  const std::size_t list_start = line.rfind(kWordEnd) + 1;  // 0 if none
  for (std::size_t start = 0; start < list_start;) {
    const std::size_t space = line.find(kWordEnd, start);
    const std::string_view word = line.substr(start, space - start);
    start = space + 1;
    FUZZ_CHECK(ApplyWord(word, command) || seed.empty(),
               "seed %s has the word \"%s\", which is no mode or option of "
               "this fuzzer: fix it in the seed, or give the fuzzer the word "
               "back",
               seed.c_str(), fuzz::Escaped(word).c_str());
  }
  FUZZ_CHECK(command.mode_named || seed.empty(),
             "seed %s names no mode; a seed's line says how the payload "
             "reaches the command (hex-argument, hex-input, ...)",
             seed.c_str());
  command.type_list = line.substr(list_start);
  FindTypes(command);
  return command;
}

// Reads "OFFSET:LENGTH " at the start of `line`; false if it is not there.
bool ParseOffsets(const std::string& line, std::size_t& offset,
                  std::size_t& length) {
  const char* const end = line.data() + line.size();
  const auto first = std::from_chars(line.data(), end, offset);
  if (first.ec != std::errc() || first.ptr == end || *first.ptr != ':') {
    return false;
  }
  const auto second = std::from_chars(first.ptr + 1, end, length);
  return second.ec == std::errc() && second.ptr != end && *second.ptr == ' ';
}

// What the marshallers make of `bytes` read as `types`: how many values they
// decode before one fails, whether all decode with no byte left over, and
// the bytes of the decoded values encoded again.
struct Outcome {
  std::size_t decoded = 0;
  bool complete = false;
  std::string again;
};

Outcome DecodeWithMarshallers(const std::vector<const TypeRow*>& types,
                              const std::vector<std::uint8_t>& bytes) {
  const auto stream = std::make_shared<ByteStream>(bytes);
  const auto again = std::make_shared<ByteStream>();
  Outcome outcome;
  for (const TypeRow* type : types) {
    if (!type->decodes(stream, again)) return outcome;
    ++outcome.decoded;
  }
  outcome.complete = stream->Remaining() == 0;
  outcome.again.assign(again->Data(), again->Data() + again->Size());
  return outcome;
}

// `bytes` as hex pairs: uppercase and one line for the argument, lowercase
// in lines of 16 with a tab between pairs on standard input.
std::string Hex(const std::vector<std::uint8_t>& bytes, Mode mode) {
  const char* const digits =
      mode == Mode::kHexArgument ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string hex;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) hex += mode == Mode::kHexArgument ? ' ' : i % 16 ? '\t' : '\n';
    hex += digits[bytes[i] >> 4];
    hex += digits[bytes[i] & 0x0F];
  }
  if (mode == Mode::kHexInput) hex += '\n';
  return hex;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::uint8_t* const end = data + size;
  const std::uint8_t* payload = data;
  const Command command = ReadCommand(data, end, payload);
  const std::vector<const TypeRow*>& types = command.types;
  const Mode mode = command.mode;
  const std::vector<std::uint8_t> bytes(payload, end);

  const bool types_valid =
      std::find(types.begin(), types.end(), nullptr) == types.end();
  // Whether the command decodes exactly the payload's bytes: from hex, or
  // raw with -b.
  const bool known_bytes =
      mode != Mode::kRawInput && mode != Mode::kRawArgument;
  const bool every_type = fuzz::SeedHoldsEveryType();
  if (every_type) {
    bool in_order = types.size() == kTypeRows.size();
    for (std::size_t i = 0; in_order && i < types.size(); ++i) {
      in_order = types[i] == &kTypeRows[i];
    }
    FUZZ_CHECK(in_order && known_bytes,
               "seed %s names the types %s%s, not every type in the table's "
               "order from hex or with -b, as its name says",
               fuzz::SeedName().c_str(),
               fuzz::Escaped(command.type_list).c_str(),
               known_bytes ? "" : " in a raw mode");
  }

  // The options first; after "--" a raw argument is never taken for one.
  std::vector<std::string> args = {"decode"};
  if (mode == Mode::kBinaryInput) args.push_back("-b");
  for (const OptionWord& option : kOptions) {
    if (command.*option.option) args.emplace_back(option.word);
  }
  args.push_back("--");
  args.push_back(command.type_list);
  std::string input;
  switch (mode) {
    case Mode::kHexArgument:
      args.push_back(Hex(bytes, mode));
      break;
    case Mode::kHexInput:
      input = Hex(bytes, mode);
      break;
    case Mode::kRawInput:
    case Mode::kBinaryInput:
      input.assign(bytes.begin(), bytes.end());
      break;
    case Mode::kRawArgument:
      args.emplace_back(bytes.begin(), bytes.end());
      break;
  }
  const fuzz::PqsOutcome outcome = fuzz::RunPqs(args, input);
  const int status = outcome.status;
  const std::string& printed = outcome.out;
  const std::string& complaint = outcome.err;
  const auto lines = static_cast<std::size_t>(
      std::count(printed.begin(), printed.end(), '\n'));
  FUZZ_CHECK(status == 0 || status == 1 || (status == 2 && !types_valid),
             "decode of %zu types exits 0 or 1, or 2 for a type that is none, "
             "not %d; stderr: %s",
             types.size(), status, fuzz::Escaped(complaint).c_str());
  FUZZ_CHECK(printed.empty() || printed.back() == '\n',
             "standard output is whole lines: %s",
             fuzz::Escaped(printed).c_str());
  if (status == 0) {
    FUZZ_CHECK(lines == types.size() && complaint.empty(),
               "success prints one line for each of the %zu types and no "
               "error; printed %zu lines, stderr: %s",
               types.size(), lines, fuzz::Escaped(complaint).c_str());
  } else {
    FUZZ_CHECK(fuzz::IsOneErrorLine(complaint),
               "failure prints one line \"pqs: ...\" on standard error, not "
               "\"%s\"",
               fuzz::Escaped(complaint).c_str());
    FUZZ_CHECK(lines <= types.size(),
               "failure prints at most the %zu values; printed %zu lines",
               types.size(), lines);
  }

  FUZZ_CHECK(types_valid || (status == 2 && lines == 0),
             "a type list with an empty or unknown name is a wrong command "
             "line (exit 2) before decoding; exit %d after %zu lines",
             status, lines);

  if (command.offsets) {
    std::istringstream shown(printed);
    std::size_t next_offset = 0;
    for (std::string line; std::getline(shown, line);) {
      std::size_t offset = 0;
      std::size_t length = 0;
      FUZZ_CHECK(ParseOffsets(line, offset, length) && offset == next_offset,
                 "with --offsets each line begins OFFSET:LENGTH from %zu on: "
                 "%s",
                 next_offset, fuzz::Escaped(line).c_str());
      next_offset = offset + length;
    }
    FUZZ_CHECK(status != 0 || !known_bytes || next_offset == bytes.size(),
               "the values of a decoded message cover its %zu bytes, not %zu",
               bytes.size(), next_offset);
  }

  if (command.typed) {
    std::istringstream shown(printed);
    std::size_t index = 0;
    for (std::string line; std::getline(shown, line); ++index) {
      if (command.offsets) line.erase(0, line.find(' ') + 1);
      const std::string name(types[index]->name);
      FUZZ_CHECK(line.compare(0, name.size() + 1, name + " ") == 0,
                 "with --typed line %zu begins with its type %s: %s", index + 1,
                 name.c_str(), fuzz::Escaped(line).c_str());
    }
  }

  if (types_valid && known_bytes) {
    const Outcome expected = DecodeWithMarshallers(types, bytes);
    FUZZ_CHECK(
        !every_type || expected.complete,
        "seed %s does not hold exactly one value of each of the %zu "
        "types: the marshallers decode %zu%s; a type added to the "
        "list needs its value in the seed, at its place",
        fuzz::SeedName().c_str(), types.size(), expected.decoded,
        expected.decoded == types.size() ? ", with bytes left over" : "");
    FUZZ_CHECK(status == (expected.complete ? 0 : 1),
               "%zu bytes as %s: the marshallers %s, decode exits %d",
               bytes.size(), fuzz::Escaped(command.type_list).c_str(),
               expected.complete ? "decode them all" : "do not", status);
    FUZZ_CHECK(status == 0 || lines == expected.decoded,
               "a failed decode as %s prints the %zu values decoded before "
               "the failure; printed %zu lines",
               fuzz::Escaped(command.type_list).c_str(), expected.decoded,
               lines);
    if (command.typed && status == 0) {
      const fuzz::PqsOutcome encoded =
          fuzz::RunPqs({"encode", "-b", "--from", "-"}, printed);
      FUZZ_CHECK(encoded.status == 0 && encoded.out == expected.again,
                 "encode --from the typed lines writes back the %zu bytes "
                 "that the marshallers do; exit %d, %zu bytes, stderr: %s",
                 expected.again.size(), encoded.status, encoded.out.size(),
                 fuzz::Escaped(encoded.err).c_str());
    }
  }
  return 0;
}
