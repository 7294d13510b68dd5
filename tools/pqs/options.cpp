#include "pqs/options.h"

#include "pqs/errors.h"
#include "pqs/text_format.h"

namespace kiv::iface::printqualitysettings::tools {
namespace {

struct OptionRow {
  Option option;
  std::string_view short_name;  // "" when there is none
  std::string_view long_name;
  unsigned takers;  // Taker bits
  std::string_view description;
  // "$ command" and what it prints, a line each; "" for none.
  std::string_view example;
};

constexpr OptionRow kOptions[] = {
    {Option::kBinary, "-b", "--binary", kEncode,
     "write the message's raw bytes, not hex",
     "$ pqs encode -b int 5 string ab bool true > message.bin"},
    {Option::kBinary, "-b", "--binary", kDecode,
     "read raw bytes from standard input, not hex",
     "$ pqs decode -b int,string,bool < message.bin\n"
     "5\n"
     "\"ab\"\n"
     "1"},
    {Option::kOffsets, "", "--offsets", kDecode,
     "begin each line with the value's offset and length in bytes,\n"
     "as OFFSET:LENGTH and a space",
     "$ pqs decode --offsets int,string,bool \"05 00 00 00 02 00 00 00 61 62 "
     "01\"\n"
     "0:4 5\n"
     "4:6 \"ab\"\n"
     "10:1 1"},
    {Option::kExact, "", "--exact", kDecode,
     "show a double with every bit: the shortest number that reads\n"
     "back to it, or nan(0xPAYLOAD) with its sign; encode reads both",
     "$ pqs decode --exact double,double \"343333333333D33F "
     "000000000000F8FF\"\n"
     "0.30000000000000004\n"
     "-nan(0x8000000000000)"},
    {Option::kHelp, "-h", "--help", kTool | kList | kEncode | kDecode,
     "show this help", ""},
    {Option::kVersion, "", "--version", kTool,
     "print the version of the printqualitysettings library", ""},
};

constexpr std::size_t kNameColumn = 16;

bool Names(const OptionRow& row, std::string_view arg) {
  return arg == row.long_name ||
         (!row.short_name.empty() && arg == row.short_name);
}

}  // namespace

bool FindOption(std::string_view arg, Taker taker, Option& option,
                bool& known_elsewhere) {
  known_elsewhere = false;
  for (const OptionRow& row : kOptions) {
    if (!Names(row, arg)) continue;
    if ((row.takers & taker) != 0) {
      option = row.option;
      return true;
    }
    known_elsewhere = true;
  }
  return false;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args, Taker taker,
                             std::string_view command) {
  const std::string help_of(command);
  CommandLine line;
  std::string help_given;  // how -h/--help was written, once it was
  bool options_ended = false;
  for (const std::string& arg : args) {
    Option option = Option::kHelp;
    bool known_elsewhere = false;
    if (!options_ended && arg == "--") {
      options_ended = true;
      continue;
    }
    if (!options_ended && FindOption(arg, taker, option, known_elsewhere)) {
      line.given[static_cast<std::size_t>(option)] = true;
      if (option == Option::kHelp) help_given = arg;
      continue;
    }
    if (!options_ended && known_elsewhere) {
      // An error message, made once as the loop is left.
      // NOLINTNEXTLINE(performance-inefficient-string-concatenation)
      throw UsageError(help_of + " takes no option " + arg, help_of);
    }
    if (!options_ended && arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
      throw UsageError("unknown option " + Quoted(arg), help_of);
    }
    if (!help_given.empty()) {
      throw UsageError(
          "unexpected argument " + Quoted(arg) + " after " + help_given,
          help_of);
    }
    line.operands.push_back(arg);
  }
  return line;
}

void PrintOptions(std::ostream& out, Taker taker) {
  out << "Options:\n";
  for (const OptionRow& row : kOptions) {
    if ((row.takers & taker) == 0) continue;
    std::string names =
        row.short_name.empty() ? "    " : std::string(row.short_name) + ", ";
    names += row.long_name;
    out << "  " << Padded(names, kNameColumn);
    for (const char c : row.description) {
      out << c;
      if (c == '\n') out << std::string(2 + kNameColumn, ' ');
    }
    out << '\n';
  }
}

void PrintOptionExamples(std::ostream& out, Taker taker) {
  for (const OptionRow& row : kOptions) {
    if ((row.takers & taker) == 0 || row.example.empty()) continue;
    out << "  ";
    for (const char c : row.example) {
      out << c;
      if (c == '\n') out << "  ";
    }
    out << '\n';
  }
}

}  // namespace kiv::iface::printqualitysettings::tools
