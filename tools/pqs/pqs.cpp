// RunPqs: the command table, the tool's own options and help, and the one
// place where a command's failure becomes an exit status and an error line.

#include "pqs/pqs.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "pqs/decode_command.h"
#include "pqs/encode_command.h"
#include "pqs/errors.h"
#include "pqs/list_command.h"
#include "pqs/options.h"
#include "pqs/text_format.h"
#include "pqs/wire_types.h"
#include "printqualitysettings/version.h"

namespace kiv::iface::printqualitysettings::tools {
namespace {

using Arguments = std::vector<std::string>;

// One row ties a command's name to its two entry points. Run passes `taker` to ParseCommandLine,
// so `run` gets arguments already sorted out against the options that command takes, while `help`
// is called without any parsing.
struct Command {
  std::string_view name;
  Taker taker;
  std::string_view summary;
  void (*help)(std::ostream& out);
  void (*run)(const CommandLine& line, Input& in, std::ostream& out);
};

// FindCommand and ToolHelp both walk this table, so a row added here is found by name and listed
// in the help, in table order. Its Taker bit must be the one its options carry in the options
// table.
constexpr Command kCommands[] = {
    {"list", kList, "print the enumerations with their numbers and names",
     &ListHelp, &RunList},
    {"encode", kEncode, "print the wire bytes of typed values, as hex or raw",
     &EncodeHelp, &RunEncode},
    {"decode", kDecode, "print the values that wire bytes, hex or raw, hold",
     &DecodeHelp, &RunDecode},
};

void ToolHelp(std::ostream& out) {
  // "  or:" and a heading line of its own are what help2man reads as the
  // synopsis's further forms and a subsection of pqs(1).
  out << "Usage: pqs COMMAND [OPTIONS] [ARGUMENTS]\n"
         "  or:  pqs [COMMAND] --help\n"
         "  or:  pqs --version\n"
         "\n"
      << Filled(
             "Shows the print-quality settings and their wire form: the "
             "bytes that carry each value in a message, least significant "
             "byte first, with no type tags.",
             0)
      << "\n\nCommands:\n";
  for (const Command& command : kCommands) {
    out << "  " << Padded(command.name, 8) << command.summary << '\n';
  }
  out << '\n'
      << "Types:\n"
      << Wrapped("  ", WireTypeNames(), 2) << ".\n\n"
      << Filled(
             "Options may stand anywhere among a command's arguments, up "
             "to a \"--\"; one that takes a value takes the next argument "
             "or what follows its \"=\" (--from=FILE). -h or --help "
             "anywhere before a \"--\" shows help, that of the command if "
             "one is named.",
             0)
      << "\n\n";
  PrintOptions(out, kTool);
  out << "\n"
         "Exit status:\n"
         "  0  success, the help or the version\n"
      << "  1  "
      << Filled(
             "bad input: a value, hex, message or typed line that cannot "
             "be used, input that cannot be read, or output that cannot "
             "be written",
             5)
      << "\n  2  "
      << Filled(
             "a wrong command line: an unknown command, option or TYPE, an "
             "option without its value, or a wrong number of arguments",
             5)
      << '\n';
}

// The match is exact, case included. The pointer leads into the constant table and stays valid; it
// is null when no row has the name.
const Command* FindCommand(std::string_view name) {
  for (const Command& command : kCommands) {
    if (command.name == name) return &command;
  }
  return nullptr;
}

// -h or --help anywhere before a "--" shows help, whatever else stands
// there: that of the first argument that names a command, else pqs's own.
// Returns whether it did.
bool ShowHelpIfAsked(const Arguments& args, std::ostream& out) {
  const auto end = std::find(args.begin(), args.end(), "--");
  if (std::none_of(args.begin(), end, IsHelp)) return false;
  // Option values and operands count here too, since nothing has been parsed yet: "pqs bogus
  // decode -h" shows decode's help, and "pqs encode list -h" shows encode's.
  for (auto arg = args.begin(); arg != end; ++arg) {
    if (const Command* command = FindCommand(*arg)) {
      command->help(out);
      return true;
    }
  }
  ToolHelp(out);
  return true;
}

void Run(const Arguments& args, Input& in, std::ostream& out) {
  // Help has to come first: a line that would otherwise be a usage error still gets its help, and
  // ParseCommandLine below relies on no help request being left before a "--".
  if (ShowHelpIfAsked(args, out)) return;
  // pqs's own options come before any command.
  std::size_t first = 0;
  CommandLine tool;
  Option option = Option::kVersion;
  bool known_elsewhere = false;
  // Stops at the first argument that is not an option of pqs itself, leaving `first` on it and
  // `known_elsewhere` telling whether a command takes it.
  for (; first < args.size(); ++first) {
    if (!FindOption(args[first], kTool, option, known_elsewhere)) break;
    const std::string_view option_name = OptionNameOf(args[first]);
    // The two differ only when a "=" follows the name: "--version=1" gives "--version" and is
    // refused, even if the value is empty.
    if (option_name != args[first]) {
      throw UsageError(std::string(option_name) + " takes no value", "");
    }
    tool.given[static_cast<std::size_t>(option)] = true;
  }
  // Reached with no arguments at all or with nothing but pqs's own options; repeating --version
  // does no harm, as it only sets the same flag again.
  if (first == args.size()) {
    if (!tool.Has(Option::kVersion)) throw UsageError("no command given", "");
    out << "printqualitysettings " PRINTQUALITYSETTINGS_VERSION_STRING "\n";
    return;
  }
  const std::string& name = args[first];
  if (const Command* command = FindCommand(name)) {
    // A command is run only as the very first argument, which is why the call below can start at
    // args.begin() + 1. For "--version list", `first` is 1 and the error names both.
    if (first > 0) {
      throw UsageError(
          "unexpected argument " + Shown(name) + " after " + args[first - 1],
          "");
    }
    command->run(ParseCommandLine(Arguments(args.begin() + 1, args.end()),
                                  command->taker, name),
                 in, out);
    return;
  }
  // Must precede the test for a leading "-", which would call "--from=FILE" unknown although a
  // command takes it.
  if (known_elsewhere) {
    throw UsageError(std::string(OptionNameOf(name)) +
                         " is an option of a command: give it after the "
                         "command's name",
                     "");
  }
  // A lone "-" is too short for this and is reported as an unknown command.
  if (name.size() > 1 && name.front() == '-') {
    throw UsageError("unknown option " + Shown(name), "");
  }
  throw UsageError("unknown command " + Shown(name), "");
}

// ": <why>" when `out`'s buffer can say why a write failed, else "".
std::string WriteFailure(const std::ostream& out) {
  // The cast gives null for any other kind of buffer, and for no buffer, so the error line then
  // simply carries no reason.
  const auto* const buffer = dynamic_cast<const OutputBuffer*>(out.rdbuf());
  const std::string why = buffer != nullptr ? buffer->WriteError() : "";
  return why.empty() ? "" : ": " + why;
}

int RunWithErrors(const Arguments& args, Input& in, std::ostream& out,
                  std::ostream& err) {
  std::string error_line;
  int status = kExitBadInput;
  try {
    Run(args, in, out);
    if (!out.flush()) throw OutputError();
    return kExitOk;
  } catch (const UsageError& error) {
    error_line = std::string(error.what()) + " (see 'pqs " +
                 (error.command().empty() ? "" : error.command() + " ") +
                 "--help')";
    status = kExitUsage;
  } catch (const OutputError& error) {
    error_line = error.what() + WriteFailure(out);
  } catch (const std::bad_alloc&) {
    error_line = "out of memory";
  } catch (const std::exception& error) {
    error_line = error.what();
  }
  // What was printed before the failure comes before its error line. A
  // write of it that fails now (a file's buffer fails only as it is
  // written out) lost output first, and is told first.
  if (out && !out.flush()) {
    error_line = OutputError().what() + WriteFailure(out) + "; " + error_line;
  }
  err << "pqs: " << error_line << '\n';
  return status;
}

// An input stream read through its buffer: a Read waits for one byte, then
// takes what the buffer holds without waiting. A buffer that fails (throws)
// is a read error.
class StreamInput final : public Input {
 public:
  explicit StreamInput(std::istream& in) : in_(in) {}
  // Returns the number of bytes stored, 0 at the end of the input. `size` must be at least 1, as
  // the first byte is stored without looking at it.
  std::size_t Read(char* buffer, std::size_t size) override {
    std::streambuf* const source = in_.rdbuf();
    if (source == nullptr || in_.bad()) throw ReadError("the stream is bad");
    try {
      // Kept in the wider integer type until compared with eof, so that a byte FF is not mistaken
      // for the end.
      const auto first = source->sbumpc();
      if (first == std::char_traits<char>::eof()) return 0;
      buffer[0] = std::char_traits<char>::to_char_type(first);
      // Zero or -1 means that nothing more is known to be ready; asking for more could then block,
      // so the one byte is handed over alone.
      const std::streamsize held = source->in_avail();
      if (held <= 0 || size == 1) return 1;
      // One place in `buffer` is already used: with 10 bytes held and a `size` of 8, 7 more are
      // taken and Read returns 8.
      const auto more = static_cast<std::streamsize>(
          std::min(static_cast<std::size_t>(held), size - 1));
      return 1 + static_cast<std::size_t>(source->sgetn(buffer + 1, more));
    } catch (const std::exception& error) {
      // Marks the caller's stream as well, so that a later Read fails at the check above instead
      // of trying the buffer again.
      in_.setstate(std::ios_base::badbit);
      throw ReadError(error.what());
    }
  }

 private:
  std::istream& in_;
};

}  // namespace

int RunPqs(const std::vector<std::string>& args, Input& in, std::ostream& out,
           std::ostream& err) {
  // Fresh streams over the caller's buffers: default formatting whatever the
  // caller's streams are set to, and the caller's settings left alone.
  std::ostream output(out.rdbuf());
  std::ostream errors(err.rdbuf());
  const int status = RunWithErrors(args, in, output, errors);
  // Error state belongs to a stream and not to its buffer, so a failure of the local streams must
  // be carried over for the caller to see it.
  if (output.bad()) out.setstate(std::ios_base::badbit);
  if (errors.bad()) err.setstate(std::ios_base::badbit);
  return status;
}

int RunPqs(const std::vector<std::string>& args, std::istream& in,
           std::ostream& out, std::ostream& err) {
  // Lives on the stack for the length of the call and only borrows `in`. Being an Input, it
  // selects the overload above.
  StreamInput input(in);
  return RunPqs(args, input, out, err);
}

}  // namespace kiv::iface::printqualitysettings::tools
