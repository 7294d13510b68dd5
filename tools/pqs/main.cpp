// pqs: the print-quality settings and their wire form, on the command line.
// Run `pqs --help`.

#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "pqs/file_input.h"
#include "pqs/pqs.h"

int main(int argc, char** argv) {
  namespace tools = kiv::iface::printqualitysettings::tools;
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  tools::FileInput in = tools::StandardInput();
  tools::FileOutput output;
  std::ostream out(&output);
  // RunPqs flushes the output and reports a failed write itself, with the
  // system's reason, on the one error line of the run.
  return tools::RunPqs(args, in, out, std::cerr);
}
