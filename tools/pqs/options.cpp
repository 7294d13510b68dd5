/*
 * Matches command-line arguments against one constant table of options and formats the help from
 * the same table. FindOption and ParseCommandLine both split an argument at its "=" and look the
 * name up with FindRow, which tells an option of this taker from one that belongs to another.
 * ParseCommandLine walks the arguments once, left to right, and either fills a CommandLine or
 * throws at the first one it cannot accept. A row added to the table therefore changes the
 * parsing, the refusals and the help together.
 */
#include "pqs/options.h"

#include <optional>

#include "pqs/errors.h"
#include "pqs/text_format.h"

namespace kiv::iface::printqualitysettings::tools {
namespace {

// One option as one set of takers sees it. An empty value_name makes it a flag: the parser then
// rejects "=value" and leaves the next argument alone.
struct OptionRow {
  Option option;
  unsigned takers;              // Taker bits
  std::string_view short_name;  // "" when there is none
  std::string_view long_name;
  std::string_view value_name;   // what the option takes; "" for none
  std::string_view description;  // filled into the help's lines
  // "$ command" and what it prints, a line each; "" for none.
  std::string_view example;
};

// An Option may have several rows, as kBinary has, when its help differs by command; their takers
// must not overlap, since FindRow stops at the first match. Row order is also the order in the
// help and in refusals.
constexpr OptionRow kOptions[] = {
    {Option::kBinary, kEncode, "-b", "--binary", "",
     "write the message's raw bytes, not hex",
     "$ pqs encode -b int 5 string ab bool true > message.bin"},
    {Option::kFrom, kEncode, "", "--from", "FILE",
     "read the values from FILE (- for standard input), a typed line each, "
     "TYPE VALUE, as decode --typed prints them; blank lines, lines that "
     "begin with # and a leading OFFSET:LENGTH are skipped. A bad line is an "
     "error that writes nothing",
     "$ pqs decode --typed int,bool \"05000000 01\" | pqs encode --from -\n"
     "05 00 00 00 01"},
    {Option::kBinary, kDecode, "-b", "--binary", "",
     "read raw bytes from standard input, not hex",
     "$ pqs decode -b int,string,bool < message.bin\n"
     "5\n"
     "\"ab\"\n"
     "1"},
    {Option::kOffsets, kDecode, "", "--offsets", "",
     "begin each line with the value's offset and length in bytes, as "
     "OFFSET:LENGTH and a space",
     "$ pqs decode --offsets int,string,bool \"05000000 02000000 6162 01\"\n"
     "0:4 5\n"
     "4:6 \"ab\"\n"
     "10:1 1"},
    {Option::kExact, kDecode, "", "--exact", "",
     "show a double with every bit: the shortest number that reads back to "
     "it, or nan(0xPAYLOAD) with its sign; encode takes either text back as "
     "it is",
     "$ pqs decode --exact double,double \"343333333333D33F "
     "000000000000F8FF\"\n"
     "0.30000000000000004\n"
     "-nan(0x8000000000000)"},
    {Option::kTyped, kDecode, "", "--typed", "",
     "print each value as a typed line, TYPE VALUE, that encode --from "
     "reads back to the same bytes: a double exactly, a text quoted, an "
     "enumeration value that names nothing as its number",
     "$ pqs decode --typed RenderingIntent,string \"10000000 020000000A61\"\n"
     "RenderingIntent 16\n"
     "string \"\\na\""},
    {Option::kHelp, kTool | kList | kEncode | kDecode, "-h", "--help", "",
     "show this help", ""},
    {Option::kVersion, kTool, "", "--version", "",
     "print the printqualitysettings library's version", ""},
};

// What a command says of an option that it does not take but that a user
// may well give it, beyond that it takes no such option.
struct Refusal {
  Option option;
  Taker taker;
  std::string_view why;
};

// Refused compares the taker for equality, not as a mask, so a reason that holds for two commands
// needs an entry for each.
constexpr Refusal kRefusals[] = {
    {Option::kExact, kEncode,
     "encode reads every double exactly, nan(0xPAYLOAD) too, without it"},
    {Option::kTyped, kEncode, "encode reads typed lines with --from FILE"},
};

// Width of the names in the help; the widest, "--from FILE" behind four blanks, takes 15.
constexpr std::size_t kNameColumn = 18;

bool Names(const OptionRow& row, std::string_view name) {
  // Without the test for an empty short name, an empty argument would match each row that has
  // none, such as --from, instead of becoming an operand.
  return name == row.long_name ||
         (!row.short_name.empty() && name == row.short_name);
}

// An argument split into the option name it gives and the value after its
// "=", as in "--from=FILE"; no value for an argument without one.
struct OptionWord {
  std::string_view name;
  // "--from=" gives an empty value, which still counts as given; nullopt means there was no "=".
  std::optional<std::string_view> value;
};

OptionWord SplitOption(std::string_view arg) {
  const std::size_t equals = arg.find('=');
  // Only a "--" word is split, so "-b=x" stays whole and matches no row. The first "=" counts:
  // "--from=a=b" gives the value "a=b".
  if (arg.compare(0, 2, "--") != 0 || equals == std::string_view::npos) {
    return {arg, std::nullopt};
  }
  return {arg.substr(0, equals), arg.substr(equals + 1)};
}

// The row that `name` names for `taker`, or null; sets `elsewhere` to the
// row of someone else's option that `name` names, if any.
const OptionRow* FindRow(std::string_view name, Taker taker,
                         const OptionRow*& elsewhere) {
  elsewhere = nullptr;
  for (const OptionRow& row : kOptions) {
    if (!Names(row, name)) continue;
    if ((row.takers & taker) != 0) return &row;
    // The search goes on, as a later row may be the taker's own: for decode, "-b" passes encode's
    // row first. So `elsewhere` can be set even when a row is returned, and callers must test the
    // row before it.
    elsewhere = &row;
  }
  return nullptr;
}

// "-b/--binary, --from FILE and -h/--help".
std::string OptionsOf(Taker taker) {
  std::vector<std::string> names;
  for (const OptionRow& row : kOptions) {
    if ((row.takers & taker) == 0) continue;
    std::string name(row.short_name);
    if (!name.empty()) name += '/';
    name += row.long_name;
    if (!row.value_name.empty()) name += " " + std::string(row.value_name);
    names.push_back(name);
  }
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The last name gets " and ", those between get ", "; a single name gets neither.
    if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
    text += names[i];
  }
  return text;
}

// For encode and --typed this gives "encode takes no option --typed: encode reads typed lines with
// --from FILE; its options are -b/--binary, --from FILE and -h/--help".
std::string Refused(std::string_view command, std::string_view arg,
                    Option option, Taker taker) {
  std::string message =
      std::string(command) + " takes no option " + std::string(arg);
  for (const Refusal& refusal : kRefusals) {
    if (refusal.option == option && refusal.taker == taker) {
      message += ": " + std::string(refusal.why);
    }
  }
  return message + "; its options are " + OptionsOf(taker);
}

}  // namespace

bool IsHelp(std::string_view arg) { return arg == "-h" || arg == "--help"; }

// The result points into `arg`'s characters and must not outlive them.
std::string_view OptionNameOf(std::string_view arg) {
  return SplitOption(arg).name;
}

// On false, `option` keeps its old value.
bool FindOption(std::string_view arg, Taker taker, Option& option,
                bool& known_elsewhere) {
  const OptionRow* elsewhere = nullptr;
  const OptionRow* row = FindRow(SplitOption(arg).name, taker, elsewhere);
  known_elsewhere = elsewhere != nullptr;
  if (row == nullptr) return false;
  option = row->option;
  return true;
}

CommandLine ParseCommandLine(const std::vector<std::string>& args, Taker taker,
                             std::string_view command) {
  const std::string help_of(command);
  CommandLine line;
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Only the first "--" is dropped; a later one is an operand.
    if (!options_ended && arg == "--") {
      options_ended = true;
      continue;
    }
    if (options_ended) {
      line.operands.push_back(arg);
      continue;
    }
    const OptionWord word = SplitOption(arg);
    const std::string name(word.name);
    const OptionRow* elsewhere = nullptr;
    const OptionRow* row = FindRow(word.name, taker, elsewhere);
    if (row != nullptr) {
      // The enumerator's number is the index into both arrays, so kOptionCount must stay above
      // every Option.
      const auto index = static_cast<std::size_t>(row->option);
      if (row->value_name.empty()) {
        if (word.value) throw UsageError(name + " takes no value", help_of);
      } else {
        // Only options with a value are refused when repeated; a repeated flag just sets the same
        // entry again.
        if (line.given[index]) {
          throw UsageError(name + " is given twice", help_of);
        }
        if (!word.value && i + 1 == args.size()) {
          throw UsageError(name + " needs its " + std::string(row->value_name),
                           help_of);
        }
        // The check above keeps ++i in range. Stepping i here also keeps the value from being
        // parsed as an argument itself, even when it is "--" or looks like an option.
        line.values[index] = word.value ? std::string(*word.value) : args[++i];
      }
      line.given[index] = true;
      continue;
    }
    if (elsewhere != nullptr) {
      throw UsageError(Refused(command, name, elsewhere->option, taker),
                       help_of);
    }
    if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
      throw UsageError("unknown option " + Shown(arg), help_of);
    }
    // Words with a single "-" that match no row end up here, so "-5" is a value.
    line.operands.push_back(arg);
  }
  return line;
}

void PrintOptions(std::ostream& out, Taker taker) {
  out << "Options:\n";
  for (const OptionRow& row : kOptions) {
    if ((row.takers & taker) == 0) continue;
    // Four blanks take the place of "-b, ", so that the long names line up.
    std::string names =
        row.short_name.empty() ? "    " : std::string(row.short_name) + ", ";
    names += row.long_name;
    if (!row.value_name.empty()) names += " " + std::string(row.value_name);
    // The 2 counts the blanks written before the names: descriptions are filled for an indent of 2
    // + 18 = 20.
    out << "  " << Padded(names, kNameColumn)
        << Filled(row.description, 2 + kNameColumn) << '\n';
  }
}

void PrintOptionExamples(std::ostream& out, Taker taker) {
  for (const OptionRow& row : kOptions) {
    if ((row.takers & taker) == 0 || row.example.empty()) continue;
    out << "  ";
    for (const char c : row.example) {
      out << c;
      // Indents the lines after the first. An example must not end in a line end, since one is
      // written after it.
      if (c == '\n') out << "  ";
    }
    out << '\n';
  }
}

}  // namespace kiv::iface::printqualitysettings::tools
