// pqs decode: a message's values, one a line, decoded as its bytes arrive.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "kiv/vintra/lumo/byte_stream.h"
#include "pqs/byte_readers.h"
#include "pqs/commands.h"
#include "pqs/errors.h"
#include "pqs/text_format.h"
#include "pqs/wire_types.h"

namespace kiv::iface::printqualitysettings::tools {
namespace {

namespace lumo = kiv::vintra::lumo;

struct LineForm {
  bool offsets;
  bool typed;
  TextForm values;
};

// Makes room in `bytes` for more of the `needed` bytes of a value: twice
// what is held (a block at first), never more than `needed`, so that what
// is held stays in proportion to what has arrived however long the value
// says it is, and a value of N bytes ends up held in N bytes.
void MakeRoom(std::vector<std::uint8_t>& bytes, std::size_t needed) {
  constexpr std::size_t kFirstRoom = std::size_t{64} << 10;
  if (bytes.size() < bytes.capacity()) return;
  bytes.reserve(std::min(needed, std::max(2 * bytes.size(), kFirstRoom)));
}

// Decodes one value of each of `types` from `source`, printing each as soon
// as it is decoded. Only the bytes of the value being decoded are held: a
// value is tried on the bytes at hand, and when the byte stream says how
// many more it needs, those (and no more) are taken from the source. The
// bytes move into the byte stream and out again, never copied whole: a
// value's bytes are held once as input and once decoded, and its text is
// written as it is made. After the last value, one more byte is enough to
// know that bytes are left over.
void DecodeMessage(const std::vector<const WireType*>& types,
                   ByteSource& source, LineForm form, std::ostream& out) {
  std::vector<std::uint8_t> pending;  // the bytes at `offset` not yet decoded
  std::size_t offset = 0;
  for (std::size_t i = 0; i < types.size(); ++i) {
    const WireType& type = *types[i];
    bool ended = false;
    while (true) {
      auto stream = std::make_shared<lumo::ByteStream>(std::move(pending));
      pending = {};
      try {
        const ValueText text = type.decode(stream, form.values);
        const std::size_t length = stream->ReadOffset();
        pending.assign(stream->Data() + length,
                       stream->Data() + stream->Size());
        stream.reset();  // the value's input bytes, no longer needed
        if (form.offsets) {
          out << std::to_string(offset) << ':' << std::to_string(length) << ' ';
        }
        if (form.typed) out << type.name << ' ';
        text(out);
        out << '\n';
        if (!out) throw OutputError();
        offset += length;
        break;
      } catch (const lumo::ByteStreamUnderflow& underflow) {
        // The failed read consumed nothing, so ReadOffset is where it began.
        const std::size_t read_at = stream->ReadOffset();
        if (ended) {
          std::string message = "truncated message: " + ValueLabel(i, type) +
                                " at offset " + std::to_string(offset) +
                                " needs " + CountOf(underflow.wanted(), "byte");
          if (read_at != 0) {
            message += " at offset " + std::to_string(offset + read_at);
          }
          message += ", " + std::to_string(underflow.left()) + " left";
          throw InputError(message);
        }
        const std::size_t needed = read_at + underflow.wanted();
        // The bytes at hand come back out of the stream: no more than a
        // smaller need asked for, such as a text's length field.
        pending.assign(stream->Data(), stream->Data() + stream->Size());
        stream.reset();
        while (!ended && pending.size() < needed) {
          MakeRoom(pending, needed);
          ended = source.Take(pending, std::min(needed, pending.capacity()) -
                                           pending.size()) == 0;
        }
      } catch (const std::length_error& error) {
        throw InputError("bad message: " + ValueLabel(i, type) + " at offset " +
                         std::to_string(offset) + ": " + error.what());
      }
    }
  }
  const std::string after = " left over at offset " + std::to_string(offset) +
                            " after the last value";
  if (const std::optional<std::size_t> left = source.Left()) {
    if (*left != 0) throw InputError(CountOf(*left, "byte") + after);
  } else if (source.Take(pending, 1) != 0) {
    throw InputError("at least 1 byte" + after);
  }
}

}  // namespace

void DecodeHelp(std::ostream& out) {
  out << "Usage: pqs decode [OPTIONS] TYPE[,TYPE...] [HEX]\n"
         "\n"
         "Decodes a message holding one value of each TYPE, in that order, "
         "and prints\n"
         "one value a line. HEX is the message's bytes as pairs of hex digits "
         "in\n"
         "either case; spaces, tabs and line ends may stand between bytes, "
         "not inside\n"
         "one. Without HEX, the message is read from standard input, as hex "
         "or, with\n"
         "--binary, as raw bytes, and each value is printed as soon as its "
         "bytes are\n"
         "in. Reading stops once a byte after the last value is in, but the "
         "input is\n"
         "read in blocks: pqs may have read past the message's end.\n"
         "\n"
         "TYPE and how its value shows:\n";
  PrintTypeTable(out, &WireType::shown_as);
  out << "\n"
         "A message that ends before its last value, a negative text length "
         "or bytes\n"
         "left over after the last value is an error; the values decoded "
         "before it\n"
         "are still printed. So is input that cannot be read.\n"
         "\n";
  PrintOptions(out, kDecode);
  out << "\n"
         "Examples:\n"
         "  $ pqs decode int,string,bool \"05 00 00 00 02 00 00 00 61 62 01\"\n"
         "  5\n"
         "  \"ab\"\n"
         "  1\n";
  PrintOptionExamples(out, kDecode);
}

void RunDecode(const CommandLine& line, Input& in, std::ostream& out) {
  const std::vector<std::string>& args = line.operands;
  if (args.empty()) throw UsageError("decode needs a TYPE list", "decode");
  if (args.size() > 2) {
    throw UsageError(
        "decode takes a TYPE list and at most one HEX argument; quote the hex",
        "decode");
  }
  const bool binary = line.Has(Option::kBinary);
  if (binary && args.size() == 2) {
    throw UsageError(
        "decode --binary reads the message from standard input: give no HEX "
        "argument",
        "decode");
  }
  const bool typed = line.Has(Option::kTyped);
  LineForm form{line.Has(Option::kOffsets), typed, TextForm::kToString};
  if (typed) {
    form.values = TextForm::kTyped;
  } else if (line.Has(Option::kExact)) {
    form.values = TextForm::kExact;
  }
  // The types are checked before any input is read.
  const std::vector<const WireType*> types = ParseTypeList(args[0]);
  if (args.size() == 2) {
    ByteBuffer bytes(HexBytes(args[1]));
    DecodeMessage(types, bytes, form, out);
  } else if (binary) {
    RawReader reader(in, &out);
    DecodeMessage(types, reader, form, out);
  } else {
    HexReader reader(in, &out);
    DecodeMessage(types, reader, form, out);
  }
}

}  // namespace kiv::iface::printqualitysettings::tools
