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
  const int status = tools::RunPqs(args, in, std::cout, std::cerr);
  std::cout.flush();
  if (!std::cout) {
    std::cerr << "pqs: cannot write the output\n";
    return tools::kExitBadInput;
  }
  return status;
}
