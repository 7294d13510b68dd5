// pqs encode: typed values into one message, shown as hex or written raw.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "kiv/vintra/lumo/byte_stream.h"
#include "pqs/commands.h"
#include "pqs/errors.h"
#include "pqs/text_format.h"
#include "pqs/wire_types.h"

namespace kiv::iface::printqualitysettings::tools {
namespace {

std::string HexOf(const std::uint8_t* bytes, std::size_t size) {
  std::string hex;
  hex.reserve(size * 3);
  for (std::size_t i = 0; i < size; ++i) {
    if (i > 0) hex += ' ';
    hex += kHexDigits[bytes[i] >> 4];
    hex += kHexDigits[bytes[i] & 0xF];
  }
  return hex;
}

}  // namespace

void EncodeHelp(std::ostream& out) {
  out << "Usage: pqs encode [OPTIONS] TYPE VALUE [TYPE VALUE ...]\n"
         "\n"
         "Encodes each VALUE as its TYPE, in order, into one message and "
         "prints the\n"
         "message's bytes as uppercase hex pairs separated by spaces, on one "
         "line.\n"
         "The wire form carries no type tags: decode with the same types in "
         "the\n"
         "same order. A VALUE that begins with \"-\" is a value (-5, -inf); "
         "one that\n"
         "is an option's name is a value after \"--\".\n"
         "\n"
         "TYPE and its VALUE:\n";
  PrintTypeTable(out, &WireType::value_form);
  out << '\n';
  PrintOptions(out, kEncode);
  out << "\n"
         "Examples:\n"
         "  $ pqs encode int 5 string ab bool true\n"
         "  05 00 00 00 02 00 00 00 61 62 01\n";
  PrintOptionExamples(out, kEncode);
}

void RunEncode(const CommandLine& line, Input&, std::ostream& out) {
  const std::vector<std::string>& args = line.operands;
  if (args.empty()) throw UsageError("encode needs TYPE VALUE pairs", "encode");
  if (args.size() % 2 != 0) {
    throw UsageError("encode: type " + Quoted(args.back()) + " has no value",
                     "encode");
  }
  auto stream = std::make_shared<kiv::vintra::lumo::ByteStream>();
  for (std::size_t i = 0; i < args.size() / 2; ++i) {
    const WireType& type = WireTypeNamed(args[2 * i], i);
    try {
      type.encode(args[2 * i + 1], stream);
    } catch (const InputError& error) {
      throw InputError(ValueLabel(i, type) + ": " + error.what());
    } catch (const std::length_error& error) {
      // A text too long for its 32-bit length field.
      throw InputError(ValueLabel(i, type) + ": " + error.what());
    }
  }
  if (line.Has(Option::kBinary)) {
    const std::string bytes(stream->Data(), stream->Data() + stream->Size());
    out << bytes;
  } else {
    out << HexOf(stream->Data(), stream->Size()) << '\n';
  }
}

}  // namespace kiv::iface::printqualitysettings::tools
