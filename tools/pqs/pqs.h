#ifndef PRINTQUALITYSETTINGS_TOOLS_PQS_PQS_H_
#define PRINTQUALITYSETTINGS_TOOLS_PQS_PQS_H_

// The pqs command line: lists the print-quality enumerations, encodes values
// into their wire form as hex or raw bytes, and decodes hex or raw bytes
// back into values.

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "pqs/io.h"

namespace kiv::iface::printqualitysettings::tools {

// Exit statuses of RunPqs.
inline constexpr int kExitOk = 0;
// What is wrong in the data: a value, hex text, message or typed line that
// cannot be used, input that cannot be read or output that cannot be
// written.
inline constexpr int kExitBadInput = 1;
// What is wrong in the command line: an unknown command, option or TYPE, an
// option's value missing or given to one that takes none, or the wrong
// number of arguments.
inline constexpr int kExitUsage = 2;

// Runs one pqs command. `args` are the command-line arguments after the
// program name. Results go to `out`; `in` is read only by `decode` without a
// HEX argument and by `encode --from -`. Decode stops calling Read once it
// has its answer, but asks each Read for a block, which may reach past the
// message. An error is one line "pqs: ..." on `err`, and the result is
// kExitBadInput or kExitUsage; help goes to `out` with kExitOk. Nothing is
// thrown for bad input. Text is written to the buffers of `out` and `err`
// with default formatting: their width, flags and fill are neither used nor
// changed. A failed write sets their badbit; on `out` it ends the command
// (unless it failed already) with "cannot write the output", and the reason
// when `out`'s buffer is an OutputBuffer, and kExitBadInput. `out` is
// flushed before the result is returned, and before the error line is
// written. Binary output (`encode --binary`) is written as it is: `out`
// must not translate line ends.
int RunPqs(const std::vector<std::string>& args, Input& in, std::ostream& out,
           std::ostream& err);

// The same, reading `in` through its buffer; a stream that goes bad while
// it is read is a read error.
int RunPqs(const std::vector<std::string>& args, std::istream& in,
           std::ostream& out, std::ostream& err);

}  // namespace kiv::iface::printqualitysettings::tools

#endif  // PRINTQUALITYSETTINGS_TOOLS_PQS_PQS_H_
