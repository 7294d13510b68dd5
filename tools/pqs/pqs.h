#ifndef PRINTQUALITYSETTINGS_TOOLS_PQS_PQS_H_
#define PRINTQUALITYSETTINGS_TOOLS_PQS_PQS_H_

// The pqs command line: lists the print-quality enumerations, encodes values
// into their wire form as hex, and decodes hex back into values.

#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace kiv::iface::printqualitysettings::tools {

// Exit statuses of RunPqs.
inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 1;  // a bad value, type, hex or message
inline constexpr int kExitUsage = 2;     // a wrong command or argument count

// Runs one pqs command. `args` are the command-line arguments after the
// program name. Results go to `out`; `in` is read only by `decode` without a
// HEX argument. An error is one line "pqs: ..." on `err`, and the result is
// kExitBadInput or kExitUsage; help goes to `out` with kExitOk. Nothing is
// thrown for bad input. Text is written to the buffers of `out` and `err`
// with default formatting: their width, flags and fill are neither used nor
// changed, and a failed write sets their badbit.
int RunPqs(const std::vector<std::string>& args, std::istream& in,
           std::ostream& out, std::ostream& err);

}  // namespace kiv::iface::printqualitysettings::tools

#endif  // PRINTQUALITYSETTINGS_TOOLS_PQS_PQS_H_
