/*
 * Carries a fatal message in a heap-allocated report, handed between the two calls as an opaque
 * pointer, to one line on standard error. The report is not deleted, since the process ends right
 * after it is printed.
 */
#include "tovu_quen/tovu_quen.h"

#include <cstdio>
#include <cstdlib>
#include <string>

struct tovu_quen_pending_report {
  int code;
  int subcode;
  std::string message;
};

namespace {

// Null would be undefined behaviour both for std::string and for a "%s" of fprintf.
const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

extern "C" tovu_quen_pending tovu_quen_fatal(int code, int subcode,
                                             const char* format,
                                             const char* argument) {
  // The argument replaces the first "%s"; nothing is read as a format.
  std::string message = OrEmpty(format);
  const std::size_t at = message.find("%s");
  // For "bad %s" and "x", `at` is 4 and the result is "bad x"; with no "%s" the argument is
  // dropped.
  if (at != std::string::npos) message.replace(at, 2, OrEmpty(argument));
  return new tovu_quen_pending_report{code, subcode, message};
}

extern "C" void tovu_quen_log(const char* file, int line, const char* function,
                              const char* component, tovu_quen_pending report) {
  if (report == nullptr) {
    std::fprintf(stderr, "tovu_quen: fatal report from %s at %s:%d in %s\n",
                 OrEmpty(component), OrEmpty(file), line, OrEmpty(function));
  } else {
    std::fprintf(stderr, "tovu_quen: fatal %d/%d from %s at %s:%d in %s: %s\n",
                 report->code, report->subcode, OrEmpty(component),
                 OrEmpty(file), line, OrEmpty(function),
                 report->message.c_str());
  }
  std::abort();
}
