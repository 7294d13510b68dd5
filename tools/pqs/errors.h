#ifndef PRINTQUALITYSETTINGS_TOOLS_PQS_ERRORS_H_
#define PRINTQUALITYSETTINGS_TOOLS_PQS_ERRORS_H_

// The ways a pqs command fails. Each ends the command with one line
// "pqs: ..." on standard error.

#include <stdexcept>
#include <string>
#include <utility>

namespace kiv::iface::printqualitysettings::tools {

// Bad input: a value, hex text, message or typed line that cannot be used,
// or input that cannot be read. Exit status kExitBadInput.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Input that cannot be read: "cannot read NAME: <the system's reason>".
class UnreadableInput : public InputError {
 public:
  using InputError::InputError;
};

// The output cannot be written (a closed or full standard output). Exit
// status kExitBadInput.
class OutputError : public std::runtime_error {
 public:
  OutputError() : std::runtime_error("cannot write the output") {}
};

// A command line of the wrong shape, or a TYPE on it that names no type;
// `command` names the help to point to ("" for the tool's own). Exit
// status kExitUsage.
class UsageError : public std::runtime_error {
 public:
  UsageError(const std::string& message, std::string command)
      : std::runtime_error(message), command_(std::move(command)) {}
  const std::string& command() const noexcept { return command_; }

 private:
  std::string command_;
};

}  // namespace kiv::iface::printqualitysettings::tools

#endif  // PRINTQUALITYSETTINGS_TOOLS_PQS_ERRORS_H_
