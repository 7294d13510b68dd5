#include "pqs/pqs.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "internal/basic_marshallers.h"
#include "internal/enum_table.h"
#include "internal/marshaller_of.h"
#include "kiv/vintra/lumo/byte_stream.h"
#include "printqualitysettings/marshallers.h"
#include "printqualitysettings/text.h"

namespace kiv::iface::printqualitysettings::tools {
namespace {

namespace lumo = kiv::vintra::lumo;

// Bad input: a value, type name, hex text or message that cannot be used.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A command line of the wrong shape; `command` names the help to point to.
class UsageError : public std::runtime_error {
 public:
  UsageError(const std::string& message, std::string command)
      : std::runtime_error(message), command_(std::move(command)) {}
  const std::string& command() const noexcept { return command_; }

 private:
  std::string command_;
};

constexpr char kHexDigits[] = "0123456789ABCDEF";

// `text` in double quotes, with \" \\ \n \r \t and \xHH for every other byte
// outside printable ASCII, so that any text shows on one line.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case '\t':
        quoted += "\\t";
        break;
      default:
        if (byte >= 0x20 && byte < 0x7F) {
          quoted += c;
        } else {
          quoted += "\\x";
          quoted += kHexDigits[byte >> 4];
          quoted += kHexDigits[byte & 0xF];
        }
    }
  }
  quoted += '"';
  return quoted;
}

std::string CountOf(std::size_t count, std::string_view noun) {
  std::string text = std::to_string(count) + " ";
  text += noun;
  if (count != 1) text += 's';
  return text;
}

std::string Joined(const std::vector<std::string_view>& items,
                   std::string_view separator) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += separator;
    text += items[i];
  }
  return text;
}

// Pads `text` with spaces to `width` characters.
std::string Padded(std::string_view text, std::size_t width) {
  std::string padded(text);
  if (padded.size() < width) padded.append(width - padded.size(), ' ');
  return padded;
}

// ---------------------------------------------------------------------------
// Values as text. Codec<T> says, for each of the eleven wire types, how the
// type is named on the command line, how a VALUE argument becomes a T
// (throwing InputError), and how a decoded T is shown.

enum class NumberParse { kOk, kNotANumber, kOutOfRange };

// Parses all of `text` as a T: optional "-", decimal digits (and, for a
// double, a fraction, an exponent, inf or nan). No "+", no white space, no
// locale.
template <typename T>
NumberParse ParseNumber(std::string_view text, T& value) {
  const char* const first = text.data();
  const char* const last = first + text.size();
  std::from_chars_result result;
  if constexpr (std::is_floating_point_v<T>) {
    result = std::from_chars(first, last, value, std::chars_format::general);
  } else {
    result = std::from_chars(first, last, value, 10);
  }
  if (result.ec == std::errc::invalid_argument || result.ptr != last) {
    return NumberParse::kNotANumber;
  }
  if (result.ec == std::errc::result_out_of_range) {
    return NumberParse::kOutOfRange;
  }
  return NumberParse::kOk;
}

template <typename T>
std::string RangeOf() {
  return "a decimal number from " +
         std::to_string(+std::numeric_limits<T>::min()) + " to " +
         std::to_string(+std::numeric_limits<T>::max());
}

template <typename T>
T ParseInteger(std::string_view text) {
  T value{};
  switch (ParseNumber(text, value)) {
    case NumberParse::kOk:
      return value;
    case NumberParse::kOutOfRange:
      throw InputError(Quoted(text) + " is out of range: give " + RangeOf<T>());
    case NumberParse::kNotANumber:
      break;
  }
  throw InputError(Quoted(text) + " is not " + RangeOf<T>());
}

template <typename T, typename = void>
struct Codec;

template <typename E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  using Table = internal::EnumTable<E>;
  static constexpr std::string_view kName = Table::kTypeName;
  static constexpr std::string_view kValueForm =
      "an enumerator name or a 32-bit decimal number";
  static constexpr std::string_view kShownAs =
      "its name, or \"unknown <type> (<number>)\"";

  // A name goes through the table rather than FromString, which would make
  // a fatal report for a text that names nothing.
  static E Parse(std::string_view text) {
    if (const std::optional<E> found = internal::FindByName<E>(text)) {
      return *found;
    }
    std::int32_t number = 0;
    switch (ParseNumber(text, number)) {
      case NumberParse::kOk:
        return static_cast<E>(number);
      case NumberParse::kOutOfRange:
        throw InputError(Quoted(text) + " is out of range: give a name or " +
                         RangeOf<std::int32_t>());
      case NumberParse::kNotANumber:
        break;
    }
    const std::vector<std::string_view> names(Table::kNames.begin(),
                                              Table::kNames.end());
    throw InputError(Quoted(text) + " names no " + std::string(kName) +
                     ": give one of " + Joined(names, ", ") +
                     " or a 32-bit decimal number");
  }

  static std::string Show(E value) {
    std::string text = ToString(value);
    const auto number = static_cast<std::int32_t>(value);
    if (number < 0 ||
        static_cast<std::size_t>(number) >= Table::kNames.size()) {
      text += " (" + ToString(static_cast<int>(number)) + ")";
    }
    return text;
  }
};

template <>
struct Codec<bool> {
  static constexpr std::string_view kName = "bool";
  static constexpr std::string_view kValueForm = "true, false, 1 or 0";
  static constexpr std::string_view kShownAs =
      "1 or 0 (every byte but 00 reads as 1)";

  static bool Parse(std::string_view text) {
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    throw InputError(Quoted(text) + " is not true, false, 1 or 0");
  }
  static std::string Show(bool value) { return ToString(value); }
};

template <>
struct Codec<unsigned char> {
  static constexpr std::string_view kName = "uchar";
  static constexpr std::string_view kValueForm = "a decimal number, 0 to 255";
  static constexpr std::string_view kShownAs = "its decimal number";

  static unsigned char Parse(std::string_view text) {
    return ParseInteger<unsigned char>(text);
  }
  // As a number: ToString of the byte itself would give one raw character.
  static std::string Show(unsigned char value) {
    return ToString(static_cast<int>(value));
  }
};

template <>
struct Codec<int> {
  static_assert(sizeof(int) == 4);
  static constexpr std::string_view kName = "int";
  static constexpr std::string_view kValueForm = "a 32-bit decimal number";
  static constexpr std::string_view kShownAs = "decimal";

  static int Parse(std::string_view text) { return ParseInteger<int>(text); }
  static std::string Show(int value) { return ToString(value); }
};

template <>
struct Codec<long long> {
  static_assert(sizeof(long long) == 8);
  static constexpr std::string_view kName = "longlong";
  static constexpr std::string_view kValueForm = "a 64-bit decimal number";
  static constexpr std::string_view kShownAs = "decimal";

  static long long Parse(std::string_view text) {
    return ParseInteger<long long>(text);
  }
  static std::string Show(long long value) { return ToString(value); }
};

template <>
struct Codec<double> {
  static constexpr std::string_view kName = "double";
  static constexpr std::string_view kValueForm =
      "a number such as -1.5 or 2e-3, inf or nan";
  static constexpr std::string_view kShownAs =
      "general notation, 6 significant digits";

  static double Parse(std::string_view text) {
    double value = 0;
    switch (ParseNumber(text, value)) {
      case NumberParse::kOk:
        return value;
      case NumberParse::kOutOfRange:
        throw InputError(Quoted(text) + " is out of the range of a double");
      case NumberParse::kNotANumber:
        break;
    }
    throw InputError(Quoted(text) + " is not " + std::string(kValueForm));
  }
  static std::string Show(double value) { return ToString(value); }
};

template <>
struct Codec<std::string> {
  static constexpr std::string_view kName = "string";
  static constexpr std::string_view kValueForm =
      "the argument's bytes exactly, no escapes";
  static constexpr std::string_view kShownAs =
      "quoted; \\\" \\\\ \\n \\r \\t, \\xHH for other bytes";

  static std::string Parse(std::string_view text) { return std::string(text); }
  static std::string Show(const std::string& value) { return Quoted(value); }
};

// ---------------------------------------------------------------------------
// The eleven wire types: the five enumerations in their fixed order, then
// the basic value types. Encode and decode go through this one table.

using internal::MarshallerOf;

struct WireType {
  std::string_view name;
  std::string_view value_form;
  std::string_view shown_as;
  // Parses `text` (throwing InputError) and appends its wire form.
  void (*encode)(std::string_view text,
                 const std::shared_ptr<lumo::ByteStream>& stream);
  // Reads one value and returns its text; the byte stream's and the
  // marshaller's exceptions pass through.
  std::string (*decode)(const std::shared_ptr<lumo::ByteStream>& stream);
};

template <typename T>
void EncodeAs(std::string_view text,
              const std::shared_ptr<lumo::ByteStream>& stream) {
  MarshallerOf<T>::type::Encode(stream, Codec<T>::Parse(text), nullptr);
}

template <typename T>
std::string DecodeAs(const std::shared_ptr<lumo::ByteStream>& stream) {
  return Codec<T>::Show(MarshallerOf<T>::type::Decode(stream, nullptr));
}

using BasicTypes =
    std::tuple<bool, unsigned char, int, long long, double, std::string>;
using AllWireTypes = decltype(std::tuple_cat(std::declval<internal::AllEnums>(),
                                             std::declval<BasicTypes>()));

template <typename... T>
constexpr std::array<WireType, sizeof...(T)> MakeWireTypes(std::tuple<T...>*) {
  return {{{Codec<T>::kName, Codec<T>::kValueForm, Codec<T>::kShownAs,
            &EncodeAs<T>, &DecodeAs<T>}...}};
}

constexpr auto kWireTypes = MakeWireTypes(static_cast<AllWireTypes*>(nullptr));
static_assert(kWireTypes.size() == 11);

constexpr std::size_t kTypeColumn = 31;

std::vector<std::string_view> TypeNameList() {
  std::vector<std::string_view> names;
  for (const WireType& type : kWireTypes) names.push_back(type.name);
  return names;
}

std::string TypeNames() { return Joined(TypeNameList(), ", "); }

// "value 2 (string)": a value's place in the message, counted from 1.
std::string ValueLabel(std::size_t index) {
  return "value " + std::to_string(index + 1);
}
std::string ValueLabel(std::size_t index, const WireType& type) {
  return ValueLabel(index) + " (" + std::string(type.name) + ")";
}

// The type of the value at `index`, by its name.
const WireType& WireTypeNamed(std::string_view name, std::size_t index) {
  for (const WireType& type : kWireTypes) {
    if (type.name == name) return type;
  }
  throw InputError(ValueLabel(index) + ": unknown type " + Quoted(name) +
                   "; the types are " + TypeNames());
}

// ---------------------------------------------------------------------------
// Hex text of a message.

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

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' ||
         c == '\f';
}

// Reads pairs of hex digits, either case, to the end of `in`. White space may
// stand between bytes but not between a byte's two digits. Keeps only the
// bytes, so memory grows with half the input at most.
class HexReader {
 public:
  std::vector<std::uint8_t> ReadAll(std::istream& in) {
    char chunk[4096];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
      const auto count = static_cast<std::size_t>(in.gcount());
      for (std::size_t i = 0; i < count; ++i) Take(chunk[i]);
      if (!in) break;
    }
    if (in.bad()) throw InputError("cannot read the hex input");
    if (high_digit_ >= 0) {
      throw InputError("hex input ends inside a byte: the digit at " +
                       Where(high_line_, high_column_) +
                       " has no second digit");
    }
    return std::move(bytes_);
  }

 private:
  static std::string Where(std::size_t line, std::size_t column) {
    return "line " + std::to_string(line) + ", column " +
           std::to_string(column);
  }

  void Take(char c) {
    ++column_;
    const int digit = HexDigitValue(c);
    if (digit >= 0) {
      if (high_digit_ < 0) {
        high_digit_ = digit;
        high_line_ = line_;
        high_column_ = column_;
      } else {
        bytes_.push_back(static_cast<std::uint8_t>(high_digit_ << 4 | digit));
        high_digit_ = -1;
      }
    } else if (IsSpace(c)) {
      if (high_digit_ >= 0) {
        throw InputError("hex input: white space at " + Where(line_, column_) +
                         " splits the byte begun at " +
                         Where(high_line_, high_column_));
      }
      if (c == '\n') {
        ++line_;
        column_ = 0;
      }
    } else {
      throw InputError("hex input: " + Quoted(std::string_view(&c, 1)) +
                       " at " + Where(line_, column_) + " is not a hex digit");
    }
  }

  std::vector<std::uint8_t> bytes_;
  std::size_t line_ = 1;
  std::size_t column_ = 0;
  int high_digit_ = -1;  // the first digit of a byte begun, or -1
  std::size_t high_line_ = 0;
  std::size_t high_column_ = 0;
};

// ---------------------------------------------------------------------------
// Commands. Each receives the arguments after its name.

using Arguments = std::vector<std::string>;

// One row per type with its `column` text; a run of types with the same text
// (the enumerations) shares one row, the names one a line above the text.
void PrintTypeTable(std::ostream& out, std::string_view WireType::*column) {
  for (std::size_t i = 0; i < kWireTypes.size(); ++i) {
    const WireType& type = kWireTypes[i];
    const bool shares_next =
        i + 1 < kWireTypes.size() && kWireTypes[i + 1].*column == type.*column;
    out << "  " << (shares_next ? type.name : Padded(type.name, kTypeColumn))
        << (shares_next ? std::string_view() : type.*column) << '\n';
  }
}

// `items` joined by ", " after `lead`, wrapped before 80 columns; the lines
// after the first are indented by `indent` spaces.
std::string Wrapped(std::string_view lead,
                    const std::vector<std::string_view>& items,
                    std::size_t indent) {
  constexpr std::size_t kWidth = 79;
  std::string text(lead);
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string item =
        std::string(items[i]) + (i + 1 < items.size() ? "," : "");
    if (i > 0) {
      if (text.size() - line_start + 1 + item.size() > kWidth) {
        text += '\n';
        line_start = text.size();
        text.append(indent, ' ');
      } else {
        text += ' ';
      }
    }
    text += item;
  }
  return text;
}

void ListHelp(std::ostream& out) {
  out << "Usage: pqs list\n"
         "\n"
         "Prints each print-quality enumeration, in its fixed order, with the\n"
         "number and name of every enumerator and the text that any other\n"
         "number shows as.\n";
}

template <typename E>
void ListEnum(std::ostream& out) {
  using Table = internal::EnumTable<E>;
  out << Table::kTypeName << '\n';
  for (std::size_t i = 0; i < Table::kNames.size(); ++i) {
    out << "  " << std::to_string(i) << ' ' << Table::kNames[i] << '\n';
  }
  out << "  any other number: " << Table::kUnknown << '\n';
}

template <typename... E>
void ListEnums(std::ostream& out, std::tuple<E...>*) {
  bool first = true;
  ((out << (first ? "" : "\n"), first = false, ListEnum<E>(out)), ...);
}

void RunList(const Arguments& args, std::istream&, std::ostream& out) {
  if (!args.empty()) throw UsageError("list takes no arguments", "list");
  ListEnums(out, static_cast<internal::AllEnums*>(nullptr));
}

void EncodeHelp(std::ostream& out) {
  out << "Usage: pqs encode TYPE VALUE [TYPE VALUE ...]\n"
         "\n"
         "Encodes each VALUE as its TYPE, in order, into one message and "
         "prints the\n"
         "message's bytes as uppercase hex pairs separated by spaces, on one "
         "line.\n"
         "The wire form carries no type tags: decode with the same types in "
         "the\n"
         "same order.\n"
         "\n"
         "TYPE and its VALUE:\n";
  PrintTypeTable(out, &WireType::value_form);
  out << "\n"
         "Example:\n"
         "  $ pqs encode int 5 string ab bool true\n"
         "  05 00 00 00 02 00 00 00 61 62 01\n";
}

void RunEncode(const Arguments& args, std::istream&, std::ostream& out) {
  if (args.empty()) throw UsageError("encode needs TYPE VALUE pairs", "encode");
  if (args.size() % 2 != 0) {
    throw UsageError("encode: type " + Quoted(args.back()) + " has no value",
                     "encode");
  }
  auto stream = std::make_shared<lumo::ByteStream>();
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
  out << HexOf(stream->Data(), stream->Size()) << '\n';
}

void DecodeHelp(std::ostream& out) {
  out << "Usage: pqs decode TYPE[,TYPE...] [HEX]\n"
         "\n"
         "Decodes a message holding one value of each TYPE, in that order, "
         "and prints\n"
         "one value a line. HEX is the message's bytes as pairs of hex digits "
         "in\n"
         "either case; spaces, tabs and line ends may stand between bytes, "
         "not inside\n"
         "one. Without HEX, the hex is read from standard input to its end.\n"
         "\n"
         "TYPE and how its value shows:\n";
  PrintTypeTable(out, &WireType::shown_as);
  out << "\n"
         "A message that ends before its last value, a negative text length "
         "or bytes\n"
         "left over after the last value is an error; the values decoded "
         "before it\n"
         "are still printed.\n"
         "\n"
         "Example:\n"
         "  $ pqs decode int,string,bool \"05 00 00 00 02 00 00 00 61 62 01\"\n"
         "  5\n"
         "  \"ab\"\n"
         "  1\n";
}

std::vector<const WireType*> ParseTypeList(std::string_view list) {
  std::vector<const WireType*> types;
  std::size_t begin = 0;
  while (true) {
    const std::size_t comma = list.find(',', begin);
    const std::string_view name = list.substr(
        begin, comma == std::string_view::npos ? comma : comma - begin);
    if (name.empty()) {
      throw InputError(ValueLabel(types.size()) + ": empty type name in " +
                       Quoted(list));
    }
    types.push_back(&WireTypeNamed(name, types.size()));
    if (comma == std::string_view::npos) return types;
    begin = comma + 1;
  }
}

void RunDecode(const Arguments& args, std::istream& in, std::ostream& out) {
  if (args.empty()) throw UsageError("decode needs a TYPE list", "decode");
  if (args.size() > 2) {
    throw UsageError(
        "decode takes a TYPE list and at most one HEX argument; quote the hex",
        "decode");
  }
  // The types are checked before any input is read.
  const std::vector<const WireType*> types = ParseTypeList(args[0]);
  std::vector<std::uint8_t> bytes;
  if (args.size() == 2) {
    std::istringstream hex(args[1]);
    bytes = HexReader().ReadAll(hex);
  } else {
    bytes = HexReader().ReadAll(in);
  }

  const auto stream = std::make_shared<lumo::ByteStream>(std::move(bytes));
  for (std::size_t i = 0; i < types.size(); ++i) {
    const WireType& type = *types[i];
    const std::size_t start = stream->ReadOffset();
    try {
      out << type.decode(stream) << '\n';
    } catch (const lumo::ByteStreamUnderflow& underflow) {
      // The failed read consumed nothing, so ReadOffset is where it began.
      std::string message = "truncated message: " + ValueLabel(i, type) +
                            " at offset " + std::to_string(start) + " needs " +
                            CountOf(underflow.wanted(), "byte");
      if (stream->ReadOffset() != start) {
        message += " at offset " + std::to_string(stream->ReadOffset());
      }
      message += ", " + std::to_string(underflow.left()) + " left";
      throw InputError(message);
    } catch (const std::length_error& error) {
      throw InputError("bad message: " + ValueLabel(i, type) + " at offset " +
                       std::to_string(start) + ": " + error.what());
    }
  }
  if (stream->Remaining() != 0) {
    throw InputError(
        CountOf(stream->Remaining(), "byte") + " left over at offset " +
        std::to_string(stream->ReadOffset()) + " after the last value");
  }
}

struct Command {
  std::string_view name;
  std::string_view summary;
  void (*help)(std::ostream& out);
  void (*run)(const Arguments& args, std::istream& in, std::ostream& out);
};

constexpr Command kCommands[] = {
    {"list", "print the enumerations with their numbers and names", &ListHelp,
     &RunList},
    {"encode", "print the wire bytes of typed values as hex", &EncodeHelp,
     &RunEncode},
    {"decode", "print the values that hex wire bytes hold", &DecodeHelp,
     &RunDecode},
};

bool IsHelpOption(std::string_view arg) {
  return arg == "--help" || arg == "-h";
}

void ToolHelp(std::ostream& out) {
  out << "Usage: pqs COMMAND [ARGUMENTS]\n"
         "       pqs [COMMAND] --help\n"
         "\n"
         "Shows the print-quality settings and their wire form: the bytes "
         "that\n"
         "carry each value in a message, least significant byte first, with "
         "no\n"
         "type tags.\n"
         "\n"
         "Commands:\n";
  for (const Command& command : kCommands) {
    out << "  " << Padded(command.name, 8) << command.summary << '\n';
  }
  out << '\n'
      << Wrapped("Types: ", TypeNameList(), 7)
      << ".\n"
         "\n"
         "Exit status: 0 on success, 1 for bad input, 2 for a wrong command "
         "line.\n";
}

void Run(const Arguments& args, std::istream& in, std::ostream& out) {
  if (args.empty()) throw UsageError("no command given", "");
  const std::string& name = args[0];
  if (IsHelpOption(name)) {
    ToolHelp(out);
    return;
  }
  for (const Command& command : kCommands) {
    if (command.name != name) continue;
    if (args.size() > 1 && IsHelpOption(args[1])) {
      command.help(out);
      return;
    }
    command.run(Arguments(args.begin() + 1, args.end()), in, out);
    return;
  }
  throw UsageError("unknown command " + Quoted(name), "");
}

int RunWithErrors(const std::vector<std::string>& args, std::istream& in,
                  std::ostream& out, std::ostream& err) {
  try {
    Run(args, in, out);
    return kExitOk;
  } catch (const UsageError& error) {
    err << "pqs: " << error.what() << " (see 'pqs "
        << (error.command().empty() ? "" : error.command() + " ")
        << "--help')\n";
    return kExitUsage;
  } catch (const InputError& error) {
    err << "pqs: " << error.what() << '\n';
  } catch (const std::bad_alloc&) {
    err << "pqs: out of memory\n";
  } catch (const std::exception& error) {
    err << "pqs: " << error.what() << '\n';
  }
  return kExitBadInput;
}

}  // namespace

int RunPqs(const std::vector<std::string>& args, std::istream& in,
           std::ostream& out, std::ostream& err) {
  // Fresh streams over the caller's buffers: default formatting whatever the
  // caller's streams are set to, and the caller's settings left alone.
  std::ostream output(out.rdbuf());
  std::ostream errors(err.rdbuf());
  const int status = RunWithErrors(args, in, output, errors);
  if (output.bad()) out.setstate(std::ios_base::badbit);
  if (errors.bad()) err.setstate(std::ios_base::badbit);
  return status;
}

}  // namespace kiv::iface::printqualitysettings::tools
