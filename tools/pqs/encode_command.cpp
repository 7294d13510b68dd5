// pqs encode: typed values into one message, shown as hex or written raw.
// The values come from the command line, or from typed lines in a file.

#include "pqs/encode_command.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kiv/vintra/lumo/byte_stream.h"
#include "kiv/vintra/lumo/connection_handler.h"
#include "pqs/byte_readers.h"
#include "pqs/errors.h"
#include "pqs/file_input.h"
#include "pqs/text_format.h"
#include "pqs/typed_lines.h"
#include "pqs/wire_types.h"

namespace kiv::iface::printqualitysettings::tools {
namespace {

namespace lumo = kiv::vintra::lumo;

constexpr std::size_t kBlock = std::size_t{64} << 10;

// A message being encoded: the byte stream that takes it, the connection
// handler that the marshallers are given, and how many bytes have been
// written, which is how many can be read back out.
struct Message {
  std::shared_ptr<lumo::ByteStream> stream =
      std::make_shared<lumo::ByteStream>();
  std::shared_ptr<lumo::ConnectionHandler> handler =
      std::make_shared<lumo::ConnectionHandler>();
  std::size_t size = 0;

  // Appends the value of `type` that `text` stands for.
  void Add(const WireType& type, std::string text) {
    size += type.encode(std::move(text), stream, handler);
  }
};

// Reads every byte of `message` back out of its byte stream, a block at a
// time, and hands each block to `write(bytes, count)`.
template <typename Write>
void ReadBack(Message& message, Write write) {
  for (std::size_t done = 0; done < message.size;) {
    const std::size_t count = std::min(kBlock, message.size - done);
    write(message.stream->Read(static_cast<std::uint32_t>(count)), count);
    done += count;
  }
}

// Writes the bytes of `message` as they are.
void WriteRaw(std::ostream& out, Message& message) {
  char block[kBlock];
  ReadBack(message, [&](const std::uint8_t* bytes, std::size_t count) {
    std::memcpy(block, bytes, count);
    out.write(block, static_cast<std::streamsize>(count));
  });
}

// Writes the bytes of `message` as uppercase hex pairs separated by spaces,
// a block at a time, then a line end.
void WriteHex(std::ostream& out, Message& message) {
  std::string block;
  block.reserve(kBlock + 3);
  bool first = true;
  ReadBack(message, [&](const std::uint8_t* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      if (!first) block += ' ';
      first = false;
      block += kHexDigits[bytes[i] >> 4];
      block += kHexDigits[bytes[i] & 0xF];
      if (block.size() >= kBlock) {
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
        block.clear();
      }
    }
  });
  block += '\n';
  out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

std::string InQuotes(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// `path` as an error names it (Shown): in double quotes as it is,
// backslashes and all, unless a control byte or a quote in it needs the
// escapes of Quoted.
std::string FileName(const std::string& path) {
  const bool plain = std::none_of(path.begin(), path.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || c == '"';
  });
  return Shown(path, path.size(), plain ? &InQuotes : &Quoted);
}

// Encodes every typed line of `in` (called `name` in errors) onto
// `message`, one value at a time, each held only until it is written. A bad
// line is an InputError that names it.
void EncodeLines(Input& in, const std::string& name, Message& message) {
  TypedLineReader lines(in, name);
  bool any_value = false;
  const WireType* type = nullptr;
  // The error of the line read last, with its place.
  const auto at_line = [&](const char* what) {
    std::string place = name + ", line " + std::to_string(lines.line());
    if (type != nullptr) place += " (" + std::string(type->name) + ")";
    return InputError(place + ": " + what);
  };
  try {
    for (std::string value; lines.Next(type, value); type = nullptr) {
      message.Add(*type, std::move(value));
      any_value = true;
    }
  } catch (const UnreadableInput&) {
    throw;  // no line's fault
  } catch (const InputError& error) {
    throw at_line(error.what());
  } catch (const std::length_error& error) {
    // A text too long for its 32-bit length field.
    throw at_line(error.what());
  } catch (const std::bad_alloc&) {
    throw at_line("out of memory");
  }
  if (!any_value) throw InputError(name + " holds no TYPE VALUE line");
}

// Encodes the TYPE VALUE pairs of the command line onto `message`.
void EncodeArguments(const std::vector<std::string>& args, Message& message) {
  if (args.empty()) throw UsageError("encode needs TYPE VALUE pairs", "encode");
  // The command line's first fault is the one named: a TYPE that is no
  // type, then a TYPE without its VALUE, and only then a bad VALUE.
  std::vector<const WireType*> types;
  for (std::size_t i = 0; i < args.size(); i += 2) {
    types.push_back(&WireTypeNamed(args[i], i / 2, "encode"));
  }
  if (args.size() % 2 != 0) {
    throw UsageError("encode: type " + Shown(args.back()) + " has no value",
                     "encode");
  }
  for (std::size_t i = 0; i < types.size(); ++i) {
    const WireType& type = *types[i];
    try {
      message.Add(type, args[2 * i + 1]);
    } catch (const InputError& error) {
      throw InputError(ValueLabel(i, type) + ": " + error.what());
    } catch (const std::length_error& error) {
      // A text too long for its 32-bit length field.
      throw InputError(ValueLabel(i, type) + ": " + error.what());
    } catch (const std::bad_alloc&) {
      throw InputError(ValueLabel(i, type) + ": out of memory");
    }
  }
}

}  // namespace

void EncodeHelp(std::ostream& out) {
  out << "Usage: pqs encode [OPTIONS] TYPE VALUE [TYPE VALUE ...]\n"
         "       pqs encode [OPTIONS] --from FILE\n"
         "\n"
      << Filled(
             "Encodes each VALUE as its TYPE, in order, into one message "
             "and prints the message's bytes as uppercase hex pairs "
             "separated by spaces, on one line. The wire form carries no "
             "type tags: decode with the same types in the same order. A "
             "VALUE that begins with \"-\" is a value (-5, -inf); one "
             "that is an option's name is a value after \"--\". A "
             "number takes no leading \"+\" and no blanks. A "
             "double's VALUE may be exact, as decode --exact shows it: "
             "encode reads every bit of it. A VALUE of any type but "
             "string has at most " +
                 std::to_string(kLongestValue) + " bytes.",
             0)
      << "\n\nTYPE and its VALUE:\n";
  PrintTypeTable(out, &WireType::value_form);
  out << '\n'
      << Filled(
             "In a typed line of --from, a text's VALUE is quoted as "
             "decode shows it, and every other VALUE is as above.",
             0)
      << "\n\n";
  PrintOptions(out, kEncode);
  out << "\n"
         "Examples:\n"
         "  $ pqs encode int 5 string ab bool true\n"
         "  05 00 00 00 02 00 00 00 61 62 01\n";
  PrintOptionExamples(out, kEncode);
}

void RunEncode(const CommandLine& line, Input& in, std::ostream& out) {
  Message message;
  if (line.Has(Option::kFrom)) {
    if (!line.operands.empty()) {
      throw UsageError(
          "encode --from reads the values from FILE: give no TYPE VALUE "
          "arguments",
          "encode");
    }
    const std::string& path = line.Value(Option::kFrom);
    if (path.empty()) {
      throw UsageError(
          "encode --from needs a FILE name, or - for standard input", "encode");
    }
    if (path == "-") {
      EncodeLines(in, "standard input", message);
    } else {
      const std::string name = FileName(path);
      std::unique_ptr<OpenedFile> file;
      try {
        file = std::make_unique<OpenedFile>(path);
      } catch (const ReadError& error) {
        throw InputError("cannot open " + name + ": " + error.what());
      }
      EncodeLines(*file, name, message);
    }
  } else {
    EncodeArguments(line.operands, message);
  }
  if (line.Has(Option::kBinary)) {
    WriteRaw(out, message);
  } else {
    WriteHex(out, message);
  }
}

}  // namespace kiv::iface::printqualitysettings::tools
