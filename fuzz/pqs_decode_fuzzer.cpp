// `pqs decode [-b] [--offsets] [--exact] [--typed] TYPE[,TYPE...] [HEX]` on
// arbitrary types and bytes, run through RunPqs with string streams.
// Whatever the input, the command returns 0 or 1; on 0 it prints exactly one
// line per type and nothing on standard error, on 1 exactly one line
// "pqs: ..." on standard error. When the message is well-formed hex, or raw
// bytes read with -b, the outcome must agree with the library's marshallers:
// success exactly when the types decode the bytes with none left over, and
// otherwise one line for each value decoded before the failure. With
// --offsets, the lines' offsets and lengths tile the message from offset 0,
// and on success cover all of it. With --typed, each line names its type, and
// `pqs encode -b --from -` on the lines of a success writes the bytes that
// the marshallers write back for the values they decode: the message itself,
// but for a bool byte other than 00, which comes back as 01.
//
// Input: selector bytes, one byte FF, a mode byte, then the payload. Selector
// s picks the type kTypes[s % 11], except that FE stands for a name that is
// no type. The mode byte m picks how the payload reaches the command (m % 5):
// as hex in the HEX argument, as hex on standard input, as raw text in either
// place, or as raw bytes on standard input with -b; and the options (m / 5):
// bit 0 --offsets, bit 1 --exact, bit 2 --typed. An input without FF is all
// payload, decoded as the eleven types in order from the HEX argument.

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "fuzz_check.h"
#include "internal/basic_marshallers.h"
#include "kiv/vintra/lumo/byte_stream.h"
#include "pqs/pqs.h"
#include "printqualitysettings/marshallers.h"

namespace pqs = kiv::iface::printqualitysettings;
using kiv::vintra::lumo::ByteStream;
using kiv::vintra::lumo::ByteStreamUnderflow;

namespace {

constexpr std::uint8_t kSeparator = 0xFF;
constexpr std::uint8_t kNoSuchType = 0xFE;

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

struct WireType {
  const char* name;  // as the command line names it
  bool (*decodes)(const std::shared_ptr<ByteStream>& stream,
                  const std::shared_ptr<ByteStream>& again);
};

constexpr WireType kTypes[] = {
    {"BlackpointCompensation", &Decodes<pqs::BlackpointCompensationMarshaller>},
    {"ImageMoireReduction", &Decodes<pqs::ImageMoireReductionMarshaller>},
    {"ForceBlackOverprint", &Decodes<pqs::ForceBlackOverprintMarshaller>},
    {"OverruleEmbeddedProfileIntent",
     &Decodes<pqs::OverruleEmbeddedProfileIntentMarshaller>},
    {"RenderingIntent", &Decodes<pqs::RenderingIntentMarshaller>},
    {"bool", &Decodes<pqs::BoolMarshaller>},
    {"uchar", &Decodes<pqs::UnsignedCharMarshaller>},
    {"int", &Decodes<pqs::IntMarshaller>},
    {"longlong", &Decodes<pqs::LongLongMarshaller>},
    {"double", &Decodes<pqs::DoubleMarshaller>},
    {"string", &Decodes<pqs::StringMarshaller>},
};
constexpr std::size_t kTypeCount = std::size(kTypes);
static_assert(kTypeCount == 11);

// How the payload reaches the command.
enum class Mode {
  kHexArgument,
  kHexInput,
  kRawInput,
  kRawArgument,
  kBinaryInput
};
constexpr std::size_t kModeCount = 5;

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

Outcome DecodeWithMarshallers(const std::vector<const WireType*>& types,
                              const std::vector<std::uint8_t>& bytes) {
  const auto stream = std::make_shared<ByteStream>(bytes);
  const auto again = std::make_shared<ByteStream>();
  Outcome outcome;
  for (const WireType* type : types) {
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
  const std::uint8_t* const separator = std::find(data, end, kSeparator);

  std::vector<const WireType*> types;  // null: a name that is no type
  Mode mode = Mode::kHexArgument;
  bool offsets = false;
  bool exact = false;
  bool typed = false;
  const std::uint8_t* payload = data;
  if (separator == end) {
    for (const WireType& type : kTypes) types.push_back(&type);
  } else {
    for (const std::uint8_t* s = data; s != separator; ++s) {
      types.push_back(*s == kNoSuchType ? nullptr : &kTypes[*s % kTypeCount]);
    }
    payload = separator + 1;
    if (payload != end) {
      mode = static_cast<Mode>(*payload % kModeCount);
      offsets = (*payload / kModeCount & 1) != 0;
      exact = (*payload / kModeCount & 2) != 0;
      typed = (*payload / kModeCount & 4) != 0;
      ++payload;
    }
  }
  const std::vector<std::uint8_t> bytes(payload, end);

  std::string type_list;
  for (std::size_t i = 0; i < types.size(); ++i) {
    if (i > 0) type_list += ',';
    type_list += types[i] != nullptr ? types[i]->name : "nosuchtype";
  }
  const bool types_valid =
      !types.empty() &&
      std::find(types.begin(), types.end(), nullptr) == types.end();

  // The options first; after "--" a raw argument is never taken for one.
  std::vector<std::string> args = {"decode"};
  if (mode == Mode::kBinaryInput) args.push_back("-b");
  if (offsets) args.push_back("--offsets");
  if (exact) args.push_back("--exact");
  if (typed) args.push_back("--typed");
  args.push_back("--");
  args.push_back(type_list);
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
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int status = pqs::tools::RunPqs(args, in, out, err);

  const std::string printed = out.str();
  const std::string complaint = err.str();
  const auto lines = static_cast<std::size_t>(
      std::count(printed.begin(), printed.end(), '\n'));
  FUZZ_CHECK(status == 0 || status == 1,
             "decode of %zu types exits 0 or 1, not %d; stderr: %s",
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
    FUZZ_CHECK(complaint.rfind("pqs: ", 0) == 0 &&
                   std::count(complaint.begin(), complaint.end(), '\n') == 1 &&
                   complaint.back() == '\n',
               "failure prints one line \"pqs: ...\" on standard error, not "
               "\"%s\"",
               fuzz::Escaped(complaint).c_str());
    FUZZ_CHECK(lines <= types.size(),
               "failure prints at most the %zu values; printed %zu lines",
               types.size(), lines);
  }

  if (offsets) {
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
    const bool known_bytes = mode == Mode::kHexArgument ||
                             mode == Mode::kHexInput ||
                             mode == Mode::kBinaryInput;
    FUZZ_CHECK(status != 0 || !known_bytes || next_offset == bytes.size(),
               "the values of a decoded message cover its %zu bytes, not %zu",
               bytes.size(), next_offset);
  }

  if (typed) {
    std::istringstream shown(printed);
    std::size_t index = 0;
    for (std::string line; std::getline(shown, line); ++index) {
      if (offsets) line.erase(0, line.find(' ') + 1);
      const std::string name = std::string(types[index]->name) + " ";
      FUZZ_CHECK(line.compare(0, name.size(), name) == 0,
                 "with --typed line %zu begins with its type %s: %s", index + 1,
                 types[index]->name, fuzz::Escaped(line).c_str());
    }
  }

  if (!types_valid) {
    FUZZ_CHECK(status == 1 && lines == 0,
               "a type list with an empty or unknown name fails before "
               "decoding; exit %d after %zu lines",
               status, lines);
  } else if (mode == Mode::kHexArgument || mode == Mode::kHexInput ||
             mode == Mode::kBinaryInput) {
    const Outcome expected = DecodeWithMarshallers(types, bytes);
    FUZZ_CHECK(status == (expected.complete ? 0 : 1),
               "%zu bytes as %zu types: the marshallers %s, decode exits %d",
               bytes.size(), types.size(),
               expected.complete ? "decode them all" : "do not", status);
    FUZZ_CHECK(status == 0 || lines == expected.decoded,
               "a failed decode prints the %zu values decoded before the "
               "failure; printed %zu lines",
               expected.decoded, lines);
    if (typed && status == 0) {
      std::istringstream lines_in(printed);
      std::ostringstream encoded;
      std::ostringstream encode_err;
      const int encode_status = pqs::tools::RunPqs(
          {"encode", "-b", "--from", "-"}, lines_in, encoded, encode_err);
      FUZZ_CHECK(encode_status == 0 && encoded.str() == expected.again,
                 "encode --from the typed lines writes back the %zu bytes "
                 "that the marshallers do; exit %d, %zu bytes, stderr: %s",
                 expected.again.size(), encode_status, encoded.str().size(),
                 fuzz::Escaped(encode_err.str()).c_str());
    }
  }
  return 0;
}
