#ifndef PRINTQUALITYSETTINGS_TOOLS_PQS_OPTIONS_H_
#define PRINTQUALITYSETTINGS_TOOLS_PQS_OPTIONS_H_

// The options of pqs and its commands: one table, read by the parser and
// by the help.
//
// An argument is an option when it is exactly the name of one that its
// command takes; it may stand anywhere among the command's arguments, up to
// a "--", after which every argument is an operand. An option that takes a
// value (--from FILE) takes the next argument, whatever it is, or what
// follows "=" in the same argument (--from=FILE). Any other argument that
// begins with "--" is a usage error; one that begins with a single "-" is an
// operand, so that -5, -inf and -nan(0x1) are values. -h or --help anywhere
// before a "--" shows help, whatever else stands there (IsHelp).

#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::iface::printqualitysettings::tools {

enum class Option { kHelp, kVersion, kBinary, kOffsets, kExact, kTyped, kFrom };
inline constexpr std::size_t kOptionCount =
    static_cast<std::size_t>(Option::kFrom) + 1;

// Who takes an option: pqs itself (before any command) or a command. One
// bit each, so that a row of the table names all that take it.
enum Taker : unsigned {
  kTool = 1u << 0,
  kList = 1u << 1,
  kEncode = 1u << 2,
  kDecode = 1u << 3,
};

// A command's arguments after its name, sorted out.
struct CommandLine {
  std::vector<std::string> operands;
  std::array<bool, kOptionCount> given{};
  std::array<std::string, kOptionCount> values;  // of the options given
                                                 // that take one

  bool Has(Option option) const {
    return given[static_cast<std::size_t>(option)];
  }
  const std::string& Value(Option option) const {
    return values[static_cast<std::size_t>(option)];
  }
};

// Whether `arg` asks for help: -h or --help.
bool IsHelp(std::string_view arg);

// The option name that `arg` gives: all of it, or "--name" for
// "--name=value".
std::string_view OptionNameOf(std::string_view arg);

// The option that `arg` names for `taker`, if any; sets `known_elsewhere`
// when `arg` names an option of someone else. "--name=value" names the
// option --name.
bool FindOption(std::string_view arg, Taker taker, Option& option,
                bool& known_elsewhere);

// Sorts out the arguments of `command` (taken by `taker`), which ask for no
// help (IsHelp) before a "--". Throws UsageError, pointing to the command's
// help, for an unknown option, an option of another command, an option
// given twice with a value, one without its value and a value given to one
// that takes none.
CommandLine ParseCommandLine(const std::vector<std::string>& args, Taker taker,
                             std::string_view command);

// The help's "Options:" lines for `taker`, and the examples of those
// options (each a "$ command" line and what it prints, indented).
void PrintOptions(std::ostream& out, Taker taker);
void PrintOptionExamples(std::ostream& out, Taker taker);

}  // namespace kiv::iface::printqualitysettings::tools

#endif  // PRINTQUALITYSETTINGS_TOOLS_PQS_OPTIONS_H_
