// RunPqs: the command table, the tool's own options and help, and the one
// place where a command's failure becomes an exit status and an error line.

#include "pqs/pqs.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "pqs/commands.h"
#include "pqs/errors.h"
#include "pqs/options.h"
#include "pqs/text_format.h"
#include "pqs/wire_types.h"
#include "printqualitysettings/version.h"

namespace kiv::iface::printqualitysettings::tools {
namespace {

using Arguments = std::vector<std::string>;

struct Command {
  std::string_view name;
  Taker taker;
  std::string_view summary;
  void (*help)(std::ostream& out);
  void (*run)(const CommandLine& line, Input& in, std::ostream& out);
};

constexpr Command kCommands[] = {
    {"list", kList, "print the enumerations with their numbers and names",
     &ListHelp, &RunList},
    {"encode", kEncode, "print the wire bytes of typed values, as hex or raw",
     &EncodeHelp, &RunEncode},
    {"decode", kDecode, "print the values that wire bytes, hex or raw, hold",
     &DecodeHelp, &RunDecode},
};

constexpr std::size_t kTypeColumn = 31;

void ToolHelp(std::ostream& out) {
  out << "Usage: pqs COMMAND [OPTIONS] [ARGUMENTS]\n"
         "       pqs [COMMAND] --help\n"
         "       pqs --version\n"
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
  out << '\n' << Wrapped("Types: ", WireTypeNames(), 7) << ".\n\n";
  PrintOptions(out, kTool);
  out << "\n"
         "Exit status: 0 on success, 1 for bad input, 2 for a wrong command "
         "line.\n";
}

void Run(const Arguments& args, Input& in, std::ostream& out) {
  // pqs's own options come before any command.
  std::size_t first = 0;
  CommandLine tool;
  Option option = Option::kHelp;
  bool known_elsewhere = false;
  for (; first < args.size(); ++first) {
    if (!FindOption(args[first], kTool, option, known_elsewhere)) break;
    tool.given[static_cast<std::size_t>(option)] = true;
  }
  if (first == args.size()) {
    if (tool.Has(Option::kHelp)) {
      ToolHelp(out);
    } else if (tool.Has(Option::kVersion)) {
      out << "printqualitysettings " PRINTQUALITYSETTINGS_VERSION_STRING "\n";
    } else {
      throw UsageError("no command given", "");
    }
    return;
  }
  const std::string& name = args[first];
  for (const Command& command : kCommands) {
    if (command.name != name) continue;
    // pqs --help COMMAND ...: the command's help, as pqs COMMAND --help.
    if (tool.Has(Option::kHelp)) {
      command.help(out);
      return;
    }
    if (first > 0) {
      throw UsageError(
          "unexpected argument " + Quoted(name) + " after " + args[first - 1],
          "");
    }
    const CommandLine line = ParseCommandLine(
        Arguments(args.begin() + 1, args.end()), command.taker, name);
    if (line.Has(Option::kHelp)) {
      command.help(out);
    } else {
      command.run(line, in, out);
    }
    return;
  }
  if (known_elsewhere) {
    throw UsageError(name +
                         " is an option of a command: give it after the "
                         "command's name",
                     "");
  }
  if (name.size() > 1 && name.front() == '-') {
    throw UsageError("unknown option " + Quoted(name), "");
  }
  throw UsageError("unknown command " + Quoted(name), "");
}

int RunWithErrors(const Arguments& args, Input& in, std::ostream& out,
                  std::ostream& err) {
  try {
    Run(args, in, out);
    if (!out.flush()) throw OutputError();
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

// An input stream read through its buffer: a Read waits for one byte, then
// takes what the buffer holds without waiting. A buffer that fails (throws)
// is a read error.
class StreamInput final : public Input {
 public:
  explicit StreamInput(std::istream& in) : in_(in) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    std::streambuf* const source = in_.rdbuf();
    if (source == nullptr || in_.bad()) throw ReadError("the stream is bad");
    try {
      const auto first = source->sbumpc();
      if (first == std::char_traits<char>::eof()) return 0;
      buffer[0] = std::char_traits<char>::to_char_type(first);
      const std::streamsize held = source->in_avail();
      if (held <= 0 || size == 1) return 1;
      const auto more = static_cast<std::streamsize>(
          std::min(static_cast<std::size_t>(held), size - 1));
      return 1 + static_cast<std::size_t>(source->sgetn(buffer + 1, more));
    } catch (const std::exception& error) {
      in_.setstate(std::ios_base::badbit);
      throw ReadError(error.what());
    }
  }

 private:
  std::istream& in_;
};

}  // namespace

void PrintTypeTable(std::ostream& out, std::string_view WireType::*column) {
  const auto& types = WireTypes();
  for (std::size_t i = 0; i < types.size(); ++i) {
    const WireType& type = types[i];
    const bool shares_next =
        i + 1 < types.size() && types[i + 1].*column == type.*column;
    out << "  " << (shares_next ? type.name : Padded(type.name, kTypeColumn))
        << (shares_next ? std::string_view() : type.*column) << '\n';
  }
}

int RunPqs(const std::vector<std::string>& args, Input& in, std::ostream& out,
           std::ostream& err) {
  // Fresh streams over the caller's buffers: default formatting whatever the
  // caller's streams are set to, and the caller's settings left alone.
  std::ostream output(out.rdbuf());
  std::ostream errors(err.rdbuf());
  const int status = RunWithErrors(args, in, output, errors);
  if (output.bad()) out.setstate(std::ios_base::badbit);
  if (errors.bad()) err.setstate(std::ios_base::badbit);
  return status;
}

int RunPqs(const std::vector<std::string>& args, std::istream& in,
           std::ostream& out, std::ostream& err) {
  StreamInput input(in);
  return RunPqs(args, input, out, err);
}

}  // namespace kiv::iface::printqualitysettings::tools
