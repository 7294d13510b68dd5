#ifndef PRINTQUALITYSETTINGS_TOOLS_PQS_COMMANDS_H_
#define PRINTQUALITYSETTINGS_TOOLS_PQS_COMMANDS_H_

// The commands of pqs. Each prints its help, or runs on its sorted-out
// command line, throwing InputError or UsageError.

#include <ostream>
#include <string_view>

#include "pqs/options.h"
#include "pqs/pqs.h"
#include "pqs/wire_types.h"

namespace kiv::iface::printqualitysettings::tools {

void ListHelp(std::ostream& out);
void RunList(const CommandLine& line, Input& in, std::ostream& out);

void EncodeHelp(std::ostream& out);
void RunEncode(const CommandLine& line, Input& in, std::ostream& out);

void DecodeHelp(std::ostream& out);
void RunDecode(const CommandLine& line, Input& in, std::ostream& out);

// The help's table of the wire types, one row per type with its `column`
// text; a run of types with the same text (the enumerations) shares one
// row, the names one a line above the text, which goes under a name too
// long to stand beside it.
void PrintTypeTable(std::ostream& out, std::string_view WireType::*column);

}  // namespace kiv::iface::printqualitysettings::tools

#endif  // PRINTQUALITYSETTINGS_TOOLS_PQS_COMMANDS_H_
