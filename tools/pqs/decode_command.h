#ifndef PRINTQUALITYSETTINGS_TOOLS_PQS_DECODE_COMMAND_H_
#define PRINTQUALITYSETTINGS_TOOLS_PQS_DECODE_COMMAND_H_

// pqs decode: a message's values, one a line, decoded as its bytes arrive.

#include <ostream>

#include "pqs/io.h"
#include "pqs/options.h"

namespace kiv::iface::printqualitysettings::tools {

// Prints the command's help.
void DecodeHelp(std::ostream& out);

// Runs the command on its sorted-out command line; throws InputError or
// UsageError.
void RunDecode(const CommandLine& line, Input& in, std::ostream& out);

}  // namespace kiv::iface::printqualitysettings::tools

#endif  // PRINTQUALITYSETTINGS_TOOLS_PQS_DECODE_COMMAND_H_
