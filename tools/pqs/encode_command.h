#ifndef PRINTQUALITYSETTINGS_TOOLS_PQS_ENCODE_COMMAND_H_
#define PRINTQUALITYSETTINGS_TOOLS_PQS_ENCODE_COMMAND_H_

// pqs encode: typed values into one message, shown as hex or written raw.

#include <ostream>

#include "pqs/io.h"
#include "pqs/options.h"

namespace kiv::iface::printqualitysettings::tools {

// Prints the command's help.
void EncodeHelp(std::ostream& out);

// Runs the command on its sorted-out command line; throws InputError or
// UsageError.
void RunEncode(const CommandLine& line, Input& in, std::ostream& out);

}  // namespace kiv::iface::printqualitysettings::tools

#endif  // PRINTQUALITYSETTINGS_TOOLS_PQS_ENCODE_COMMAND_H_
