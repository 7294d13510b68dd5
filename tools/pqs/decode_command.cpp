// pqs decode: a message's values, one a line, decoded as its bytes arrive.

#include "pqs/decode_command.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "kiv/vintra/lumo/byte_stream.h"
#include "kiv/vintra/lumo/connection_handler.h"
#include "pqs/byte_readers.h"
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

// Takes bytes from `source` until `bytes` holds `needed` of them, and no
// more; false if the message ends first.
bool Fill(ByteSource& source, std::vector<std::uint8_t>& bytes,
          std::size_t needed) {
  while (bytes.size() < needed) {
    MakeRoom(bytes, needed);
    if (source.Take(bytes, std::min(needed, bytes.capacity()) - bytes.size()) ==
        0) {
      return false;
    }
  }
  return true;
}

// Takes the wire form of value `index`, of `type`, at `offset` in the
// message, from `source` into `bytes`, which holds none of it yet: first
// what the type's table says the value needs, then, for a text, as many
// bytes as its length field says, and no byte more. Throws InputError for a
// message that ends first or a negative text length.
void TakeValue(const WireType& type, std::size_t index, std::size_t offset,
               ByteSource& source, std::vector<std::uint8_t>& bytes) {
  const auto wanted = [&] {
    try {
      return type.wanted(bytes.data(), bytes.size());
    } catch (const std::length_error& error) {
      throw InputError("bad message: " + ValueLabel(index, type) +
                       " at offset " + std::to_string(offset) + ": " +
                       error.what());
    }
  };
  for (WirePart part = wanted(); bytes.size() < part.end(); part = wanted()) {
    if (!Fill(source, bytes, part.end())) {
      std::string message = "truncated message: " + ValueLabel(index, type) +
                            " at offset " + std::to_string(offset) + " needs " +
                            CountOf(part.size, "byte");
      if (part.at != 0) {
        message += " at offset " + std::to_string(offset + part.at);
      }
      message += ", " + std::to_string(bytes.size() - part.at) + " left";
      throw InputError(message);
    }
  }
}

// Decodes one value of each of `types` from `source`, printing each as soon
// as it is decoded. Only the bytes of the value being decoded are held, and
// only as many as its type's table says it takes. Once all are in, they are
// written into a byte stream of their own, which the marshaller then reads
// to its end and never past it. A value's bytes are held at most twice at
// once, as input and in the byte stream, then in the byte stream and
// decoded; its text is written as it is made. After the last value, one
// more byte is enough to know that bytes are left over.
void DecodeMessage(const std::vector<const WireType*>& types,
                   ByteSource& source, LineForm form, std::ostream& out) {
  const auto handler = std::make_shared<lumo::ConnectionHandler>();
  std::vector<std::uint8_t> value_bytes;
  std::size_t offset = 0;
  for (std::size_t i = 0; i < types.size(); ++i) {
    const WireType& type = *types[i];
    try {
      TakeValue(type, i, offset, source, value_bytes);
    } catch (const std::bad_alloc&) {
      throw InputError(ValueLabel(i, type) + " at offset " +
                       std::to_string(offset) + ": out of memory");
    }
    const std::size_t length = value_bytes.size();
    auto stream = std::make_shared<lumo::ByteStream>();
    // The longest value, a text with its length field, fits a 32-bit count.
    stream->Write(value_bytes.data(), static_cast<std::uint32_t>(length));
    value_bytes = std::vector<std::uint8_t>();  // now in the byte stream
    const ValueText text = type.decode(stream, handler, form.values);
    stream.reset();  // read to its end
    if (form.offsets) {
      out << std::to_string(offset) << ':' << std::to_string(length) << ' ';
    }
    if (form.typed) out << type.name << ' ';
    text(out);
    out << '\n';
    if (!out) throw OutputError();
    offset += length;
  }
  const std::string after = " left over at offset " + std::to_string(offset) +
                            " after the last value";
  if (const std::optional<std::size_t> left = source.Left()) {
    if (*left != 0) throw InputError(CountOf(*left, "byte") + after);
  } else if (source.Take(value_bytes, 1) != 0) {
    throw InputError("at least 1 byte" + after);
  }
}

}  // namespace

void DecodeHelp(std::ostream& out) {
  out << "Usage: pqs decode [OPTIONS] TYPE[,TYPE...] [HEX]\n"
         "\n"
      << Filled(
             "Decodes a message holding one value of each TYPE, in that "
             "order, and prints one value a line. HEX is the message's "
             "bytes as pairs of hex digits in either case; white space "
             "(space, tab, \\n, \\r, \\v and \\f) may stand between bytes, "
             "not inside one. "
             "Without HEX, the message is read from standard input, as "
             "hex or, with --binary, as raw bytes, and each value is "
             "printed as soon as its bytes are in. Reading stops once a "
             "byte after the last value is in, but the input is read in "
             "blocks: pqs may have read past the message's end.",
             0)
      << "\n\nTYPE and how its value shows:\n";
  PrintTypeTable(out, &WireType::shown_as);
  out << '\n'
      << Filled(
             "A message that ends before its last value, a negative text "
             "length or bytes left over after the last value is an error; "
             "the values decoded before it are still printed. So is input "
             "that cannot be read.",
             0)
      << "\n\n";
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
  const std::vector<const WireType*> types = ParseTypeList(args[0], "decode");
  if (args.size() == 2) {
    ByteBuffer bytes = HexBuffer(args[1]);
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
