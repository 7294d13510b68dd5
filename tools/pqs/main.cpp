// pqs: the print-quality settings and their wire form, on the command line.
// Run `pqs --help`.

#include <iostream>
#include <string>
#include <vector>

#include "pqs/file_input.h"
#include "pqs/pqs.h"

int main(int argc, char** argv) {
  namespace tools = kiv::iface::printqualitysettings::tools;
  tools::UseBinaryStandardOutput();
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  tools::FileInput in = tools::StandardInput();
  // RunPqs flushes the output and reports a failed write itself, on the one
  // error line of the run.
  return tools::RunPqs(args, in, std::cout, std::cerr);
}
