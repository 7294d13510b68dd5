#ifndef PRINTQUALITYSETTINGS_TOOLS_PQS_LIST_COMMAND_H_
#define PRINTQUALITYSETTINGS_TOOLS_PQS_LIST_COMMAND_H_

// pqs list: the enumerations with their numbers and names.

#include <ostream>

#include "pqs/io.h"
#include "pqs/options.h"

namespace kiv::iface::printqualitysettings::tools {

// Prints the command's help.
void ListHelp(std::ostream& out);

// Runs the command on its sorted-out command line; throws InputError or
// UsageError.
void RunList(const CommandLine& line, Input& in, std::ostream& out);

}  // namespace kiv::iface::printqualitysettings::tools

#endif  // PRINTQUALITYSETTINGS_TOOLS_PQS_LIST_COMMAND_H_
