// pqs on arbitrary command lines and standard input, run through RunPqs with
// string streams. Whatever the arguments, the command returns 0, 1 or 2; on
// 0 it prints nothing on standard error, otherwise exactly one line
// "pqs: ...". -h or --help anywhere before a "--" gives 0 and the help,
// exactly as `pqs COMMAND --help` prints it for the first argument there
// that names a command, else as `pqs --help` does.
//
// An `encode` or `decode` command whose options are all its own, each with
// its value where it takes one, is read here apart from pqs's parser, by
// what its help says: an option stands anywhere up to a "--", "--opt=value"
// is "--opt value", and every other argument is an operand. Such a command
// does exactly what the same command does with its options first, in one
// order and form (--binary, --offsets, --exact, --typed, --from FILE), then
// "--" and the operands in their order; but for --from=-h and
// --from=--help, whose FILE would ask for help in that form. An `encode` of
// TYPE VALUE operands names the first fault of its command line: the first
// TYPE that is no type (in "value N"), before an odd count or a bad value.
//
// Input: the first line, split at each space into words, is the command line
// after "pqs" (an empty line is none); the rest of the input is standard
// input. A "/" or "\" in a word becomes "_", so that --from reads no file
// outside the working directory (no device, no pipe). A seed's name says
// what it must do: "ok_..." exits 0 without help, "help_..." shows help,
// "bad_..." exits 1 and "usage_..." 2.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "pqs/wire_types.h"
#include "pqs_run.h"

namespace pqs = kiv::iface::printqualitysettings;

namespace {

std::string Described(const std::vector<std::string>& args) {
  std::string text = "pqs";
  for (const std::string& arg : args) text += " [" + fuzz::Escaped(arg) + "]";
  return text;
}

constexpr std::string_view kCommands[] = {"list", "encode", "decode"};

bool IsCommand(std::string_view word) {
  return std::find(std::begin(kCommands), std::end(kCommands), word) !=
         std::end(kCommands);
}

bool IsHelp(std::string_view word) { return word == "-h" || word == "--help"; }

// A command's option that takes no value: its names and its place in the
// canonical order.
struct Flag {
  std::string_view command;  // "" for both encode and decode
  std::string_view short_name;
  std::string_view long_name;
};

constexpr Flag kFlags[] = {
    {"", "-b", "--binary"},
    {"decode", "", "--offsets"},
    {"decode", "", "--exact"},
    {"decode", "", "--typed"},
};
constexpr std::string_view kFrom = "--from";  // encode's, with a FILE

// The flag that `word` names for `command`, or null.
const Flag* FlagNamed(std::string_view command, std::string_view word) {
  for (const Flag& flag : kFlags) {
    if (!flag.command.empty() && flag.command != command) continue;
    if (word == flag.long_name ||
        (!flag.short_name.empty() && word == flag.short_name)) {
      return &flag;
    }
  }
  return nullptr;
}

// An encode or decode command line sorted out as its help says.
struct Canonical {
  std::array<bool, std::size(kFlags)> flags{};
  bool from = false;
  std::string file;
  std::vector<std::string> operands;

  std::vector<std::string> Args(const std::string& command) const {
    std::vector<std::string> args = {command};
    for (std::size_t i = 0; i < std::size(kFlags); ++i) {
      if (flags[i]) args.emplace_back(kFlags[i].long_name);
    }
    if (from) {
      args.emplace_back(kFrom);
      args.push_back(file);
    }
    args.emplace_back("--");
    args.insert(args.end(), operands.begin(), operands.end());
    return args;
  }
};

// Sorts out `args` (after the command's name); false when they hold an
// option that is not the command's, or one without its value, with a value
// it takes none of, or with a second value.
bool Sort(const std::string& command, const std::vector<std::string>& args,
          Canonical& line) {
  bool options_ended = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (options_ended) {
      line.operands.push_back(arg);
    } else if (arg == "--") {
      options_ended = true;
    } else if (const Flag* flag = FlagNamed(command, arg)) {
      line.flags[static_cast<std::size_t>(flag - kFlags)] = true;
    } else if (command == "encode" && arg == kFrom) {
      if (line.from || i + 1 == args.size()) return false;
      line.from = true;
      line.file = args[++i];
    } else if (arg.rfind("--", 0) == 0 && arg.size() > 2) {
      // --from=FILE, or an option that is not the command's.
      const std::size_t equals = arg.find('=');
      if (command != "encode" || equals == std::string::npos ||
          arg.compare(0, equals, kFrom) != 0 || line.from) {
        return false;
      }
      line.from = true;
      line.file = arg.substr(equals + 1);
      // "--from -h" asks for help, where "--from=-h" names a file.
      if (IsHelp(line.file)) return false;
    } else {
      line.operands.push_back(arg);
    }
  }
  return true;
}

void CheckHelp(const std::vector<std::string>& args,
               const fuzz::PqsOutcome& outcome, const std::string& input) {
  const auto end = std::find(args.begin(), args.end(), "--");
  const auto named = std::find_if(args.begin(), end, IsCommand);
  const std::vector<std::string> asked =
      named == end ? std::vector<std::string>{"--help"}
                   : std::vector<std::string>{*named, "--help"};
  const fuzz::PqsOutcome help = fuzz::RunPqs(asked, "");
  const std::string usage =
      "Usage: pqs " + (named == end ? std::string("COMMAND") : *named);
  FUZZ_CHECK(help.status == 0 && help.out.rfind(usage, 0) == 0,
             "%s shows a help that begins \"%s\"; exit %d",
             Described(asked).c_str(), usage.c_str(), help.status);
  FUZZ_CHECK(
      outcome.status == 0 && outcome.err.empty() && outcome.out == help.out,
      "%s (standard input %s) asks for help and shows that of %s; "
      "exit %d, stderr: %s",
      Described(args).c_str(), fuzz::Escaped(input).c_str(),
      Described(asked).c_str(), outcome.status,
      fuzz::Escaped(outcome.err).c_str());
}

// `encode TYPE VALUE ...` fails first on its first TYPE that is no type,
// then on a TYPE without its VALUE.
void CheckEncodeArguments(const std::vector<std::string>& args,
                          const std::vector<std::string>& operands,
                          const fuzz::PqsOutcome& outcome) {
  for (std::size_t i = 0; i < operands.size(); i += 2) {
    if (pqs::tools::FindWireType(operands[i]) != nullptr) continue;
    const std::string wanted =
        "pqs: value " + std::to_string(i / 2 + 1) + ": unknown type ";
    FUZZ_CHECK(outcome.status == 2 && outcome.err.rfind(wanted, 0) == 0,
               "%s names its first TYPE that is no type (\"%s\"); exit %d, "
               "stderr: %s",
               Described(args).c_str(), wanted.c_str(), outcome.status,
               fuzz::Escaped(outcome.err).c_str());
    return;
  }
  if (operands.size() % 2 != 0) {
    FUZZ_CHECK(outcome.status == 2 &&
                   outcome.err.find("has no value") != std::string::npos,
               "%s has a TYPE without its VALUE; exit %d, stderr: %s",
               Described(args).c_str(), outcome.status,
               fuzz::Escaped(outcome.err).c_str());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string bytes(data, data + size);
  const std::size_t line_end = std::min(bytes.find('\n'), bytes.size());
  std::vector<std::string> args;
  for (std::size_t start = 0; line_end > 0 && start <= line_end;) {
    const std::size_t space = std::min(bytes.find(' ', start), line_end);
    std::string word = bytes.substr(start, space - start);
    std::replace(word.begin(), word.end(), '/', '_');
    std::replace(word.begin(), word.end(), '\\', '_');
    args.push_back(std::move(word));
    start = space + 1;
  }
  const std::string input =
      line_end < bytes.size() ? bytes.substr(line_end + 1) : "";

  const fuzz::PqsOutcome outcome = fuzz::RunPqs(args, input);
  FUZZ_CHECK(outcome.status == 0 || outcome.status == 1 || outcome.status == 2,
             "%s exits 0, 1 or 2, not %d", Described(args).c_str(),
             outcome.status);
  if (outcome.status == 0) {
    FUZZ_CHECK(outcome.err.empty(), "%s succeeds and prints the error %s",
               Described(args).c_str(), fuzz::Escaped(outcome.err).c_str());
  } else {
    const std::string& err = outcome.err;
    FUZZ_CHECK(fuzz::IsOneErrorLine(err),
               "%s fails with one line \"pqs: ...\" on standard error, not "
               "\"%s\"",
               Described(args).c_str(), fuzz::Escaped(err).c_str());
  }

  const auto options_end = std::find(args.begin(), args.end(), "--");
  const bool help = std::any_of(args.begin(), options_end, IsHelp);
  if (help) {
    CheckHelp(args, outcome, input);
  } else if (!args.empty() && (args[0] == "encode" || args[0] == "decode")) {
    Canonical line;
    if (Sort(args[0], {args.begin() + 1, args.end()}, line)) {
      const std::vector<std::string> canonical = line.Args(args[0]);
      const fuzz::PqsOutcome expected = fuzz::RunPqs(canonical, input);
      FUZZ_CHECK(outcome.status == expected.status &&
                     outcome.out == expected.out && outcome.err == expected.err,
                 "%s does what %s does: exit %d, not %d; stdout %s, not %s; "
                 "stderr %s, not %s",
                 Described(args).c_str(), Described(canonical).c_str(),
                 outcome.status, expected.status,
                 fuzz::Escaped(outcome.out).c_str(),
                 fuzz::Escaped(expected.out).c_str(),
                 fuzz::Escaped(outcome.err).c_str(),
                 fuzz::Escaped(expected.err).c_str());
      if (args[0] == "encode" && !line.from) {
        CheckEncodeArguments(args, line.operands, outcome);
      }
    }
  }

  const std::string& seed = fuzz::SeedName();
  struct Promise {
    std::string_view prefix;
    int status;
    bool help;
  };
  constexpr Promise kPromises[] = {{"ok_", 0, false},
                                   {"help_", 0, true},
                                   {"bad_", 1, false},
                                   {"usage_", 2, false}};
  if (!seed.empty()) {
    const Promise* promise = nullptr;
    for (const Promise& p : kPromises) {
      if (seed.rfind(p.prefix, 0) == 0) promise = &p;
    }
    FUZZ_CHECK(promise != nullptr,
               "seed %s says by its name what it does: ok_..., help_..., "
               "bad_... or usage_...",
               seed.c_str());
    FUZZ_CHECK(outcome.status == promise->status && help == promise->help,
               "seed %s exits %d%s, as its name says; exit %d, stderr: %s",
               seed.c_str(), promise->status,
               promise->help ? " with help" : " without help", outcome.status,
               fuzz::Escaped(outcome.err).c_str());
  }
  return 0;
}
