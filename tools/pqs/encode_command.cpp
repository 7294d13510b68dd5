// pqs encode: typed values into one message, shown as hex or written raw.
// The values come from the command line, or from typed lines in a file.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "kiv/vintra/lumo/byte_stream.h"
#include "pqs/byte_readers.h"
#include "pqs/commands.h"
#include "pqs/errors.h"
#include "pqs/file_input.h"
#include "pqs/text_format.h"
#include "pqs/wire_types.h"

namespace kiv::iface::printqualitysettings::tools {
namespace {

namespace lumo = kiv::vintra::lumo;

constexpr std::size_t kBlock = std::size_t{64} << 10;

// Writes the `size` bytes at `bytes` as they are, a block at a time.
void WriteRaw(std::ostream& out, const std::uint8_t* bytes, std::size_t size) {
  char block[kBlock];
  for (std::size_t done = 0; done < size;) {
    const std::size_t count = std::min(kBlock, size - done);
    std::memcpy(block, bytes + done, count);
    out.write(block, static_cast<std::streamsize>(count));
    done += count;
  }
}

// Writes the `size` bytes at `bytes` as uppercase hex pairs separated by
// spaces, a block at a time, then a line end.
void WriteHex(std::ostream& out, const std::uint8_t* bytes, std::size_t size) {
  std::string block;
  block.reserve(kBlock + 3);
  for (std::size_t i = 0; i < size; ++i) {
    if (i > 0) block += ' ';
    block += kHexDigits[bytes[i] >> 4];
    block += kHexDigits[bytes[i] & 0xF];
    if (block.size() >= kBlock) {
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
      block.clear();
    }
  }
  block += '\n';
  out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

// `path` as an error names it: in double quotes as it is, backslashes and
// all, unless a control byte or a quote in it needs the escapes of Quoted.
std::string FileName(const std::string& path) {
  const bool plain = std::none_of(path.begin(), path.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || c == '"';
  });
  return plain ? "\"" + path + "\"" : Quoted(path);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipBlanks(std::string_view line, std::size_t at) {
  while (at < line.size() && IsBlank(line[at])) ++at;
  return at;
}

std::size_t WordEnd(std::string_view line, std::size_t at) {
  while (at < line.size() && !IsBlank(line[at])) ++at;
  return at;
}

// "OFFSET:LENGTH", as decode --offsets begins a line.
bool IsOffsets(std::string_view word) {
  const std::size_t colon = word.find(':');
  if (colon == 0 || colon == std::string_view::npos ||
      colon + 1 == word.size()) {
    return false;
  }
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (i != colon && !IsDigit(word[i])) return false;
  }
  return true;
}

// Encodes the typed line `line`, "[OFFSET:LENGTH ]TYPE VALUE" with blanks
// (spaces, tabs) between and around the words, onto `stream`; a blank line
// or one whose first word begins with "#" adds nothing. Sets `type` once
// the type is known. Returns whether the line held a value; throws
// InputError for a bad line.
bool EncodeLine(std::string_view line,
                const std::shared_ptr<lumo::ByteStream>& stream,
                const WireType*& type) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::size_t begin = SkipBlanks(line, 0);
  if (begin == line.size() || line[begin] == '#') return false;
  std::size_t end = WordEnd(line, begin);
  if (IsDigit(line[begin])) {
    const std::string_view offsets = line.substr(begin, end - begin);
    if (!IsOffsets(offsets)) {
      throw InputError(Quoted(offsets) +
                       " is neither a type nor OFFSET:LENGTH");
    }
    begin = SkipBlanks(line, end);
    end = WordEnd(line, begin);
    if (begin == line.size()) {
      throw InputError("no TYPE VALUE after " + Quoted(offsets));
    }
  }
  const std::string_view name = line.substr(begin, end - begin);
  type = FindWireType(name);
  if (type == nullptr) throw InputError(UnknownType(name));
  const std::size_t value_begin = SkipBlanks(line, end);
  std::size_t value_end = line.size();
  while (value_end > value_begin && IsBlank(line[value_end - 1])) --value_end;
  if (value_begin == value_end) throw InputError("the line has no VALUE");
  const std::string_view value =
      line.substr(value_begin, value_end - value_begin);
  try {
    if (type->quoted) {
      type->encode(Unquoted(value, value_begin + 1), stream);
    } else {
      type->encode(value, stream);
    }
  } catch (const std::length_error& error) {
    // A text too long for its 32-bit length field.
    throw InputError(error.what());
  }
  return true;
}

// Encodes every typed line of `in` (called `name` in errors) onto
// `stream`. A bad line is an InputError that names it.
void EncodeLines(Input& in, const std::string& name,
                 const std::shared_ptr<lumo::ByteStream>& stream) {
  BlockInput input(in, nullptr, name);
  std::string line;
  std::size_t values = 0;
  for (std::size_t number = 1; input.NextLine(line); ++number) {
    const WireType* type = nullptr;
    try {
      if (EncodeLine(line, stream, type)) ++values;
    } catch (const InputError& error) {
      std::string place = name + ", line " + std::to_string(number);
      if (type != nullptr) place += " (" + std::string(type->name) + ")";
      throw InputError(place + ": " + error.what());
    }
  }
  if (values == 0) throw InputError(name + " holds no TYPE VALUE line");
}

// Encodes the TYPE VALUE pairs of the command line onto `stream`.
void EncodeArguments(const std::vector<std::string>& args,
                     const std::shared_ptr<lumo::ByteStream>& stream) {
  if (args.empty()) throw UsageError("encode needs TYPE VALUE pairs", "encode");
  if (args.size() % 2 != 0) {
    throw UsageError("encode: type " + Quoted(args.back()) + " has no value",
                     "encode");
  }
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
}

}  // namespace

void EncodeHelp(std::ostream& out) {
  out << "Usage: pqs encode [OPTIONS] TYPE VALUE [TYPE VALUE ...]\n"
         "       pqs encode [OPTIONS] --from FILE\n"
         "\n"
         "Encodes each VALUE as its TYPE, in order, into one message and "
         "prints the\n"
         "message's bytes as uppercase hex pairs separated by spaces, on one "
         "line.\n"
         "The wire form carries no type tags: decode with the same types in "
         "the\n"
         "same order. A VALUE that begins with \"-\" is a value (-5, -inf); "
         "one that\n"
         "is an option's name is a value after \"--\". A double's VALUE may be "
         "exact,\n"
         "as decode --exact shows it: encode reads every bit of it.\n"
         "\n"
         "TYPE and its VALUE:\n";
  PrintTypeTable(out, &WireType::value_form);
  out << "\n"
         "In a typed line of --from, a text's VALUE is quoted as decode shows "
         "it,\n"
         "and every other VALUE is as above.\n"
         "\n";
  PrintOptions(out, kEncode);
  out << "\n"
         "Examples:\n"
         "  $ pqs encode int 5 string ab bool true\n"
         "  05 00 00 00 02 00 00 00 61 62 01\n";
  PrintOptionExamples(out, kEncode);
}

void RunEncode(const CommandLine& line, Input& in, std::ostream& out) {
  const auto stream = std::make_shared<lumo::ByteStream>();
  if (line.Has(Option::kFrom)) {
    if (!line.operands.empty()) {
      throw UsageError(
          "encode --from reads the values from FILE: give no TYPE VALUE "
          "arguments",
          "encode");
    }
    const std::string& path = line.Value(Option::kFrom);
    if (path == "-") {
      EncodeLines(in, "standard input", stream);
    } else {
      const std::string name = FileName(path);
      std::unique_ptr<OpenedFile> file;
      try {
        file = std::make_unique<OpenedFile>(path);
      } catch (const ReadError& error) {
        throw InputError("cannot open " + name + ": " + error.what());
      }
      EncodeLines(*file, name, stream);
    }
  } else {
    EncodeArguments(line.operands, stream);
  }
  if (line.Has(Option::kBinary)) {
    WriteRaw(out, stream->Data(), stream->Size());
  } else {
    WriteHex(out, stream->Data(), stream->Size());
  }
}

}  // namespace kiv::iface::printqualitysettings::tools
