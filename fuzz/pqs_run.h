#ifndef PRINTQUALITYSETTINGS_FUZZ_PQS_RUN_H_
#define PRINTQUALITYSETTINGS_FUZZ_PQS_RUN_H_

// One pqs run through RunPqs with string streams, and the check that the
// pqs fuzzers share on a failed run's standard error.

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "pqs/pqs.h"

namespace fuzz {

struct PqsOutcome {
  int status;
  std::string out;
  std::string err;
};

// pqs with `args` and `input` as its standard input.
inline PqsOutcome RunPqs(const std::vector<std::string>& args,
                         std::string_view input) {
  std::istringstream in{std::string(input)};
  std::ostringstream out;
  std::ostringstream err;
  const int status =
      kiv::iface::printqualitysettings::tools::RunPqs(args, in, out, err);
  return {status, out.str(), err.str()};
}

// Whether `err` is what a failed run prints: one line "pqs: ...".
inline bool IsOneErrorLine(const std::string& err) {
  return err.rfind("pqs: ", 0) == 0 &&
         std::count(err.begin(), err.end(), '\n') == 1 && err.back() == '\n';
}

}  // namespace fuzz

#endif  // PRINTQUALITYSETTINGS_FUZZ_PQS_RUN_H_
