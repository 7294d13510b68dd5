#ifndef PRINTQUALITYSETTINGS_TESTS_SUPPORT_REPORT_RECORDER_H_
#define PRINTQUALITYSETTINGS_TESTS_SUPPORT_REPORT_RECORDER_H_

// Test support: diagnostics reports routed to the test instead of standard
// error.

#include <string>
#include <vector>

#include "tovu_quen/tovu_quen.h"

namespace printqualitysettings_test {

// Installs `handler` with `context` for its lifetime and puts back whatever
// handler was installed before.
class ScopedReportHandler {
 public:
  ScopedReportHandler(tovu_quen_handler handler, void* context) {
    tovu_quen_set_handler(handler, context, &previous_handler_,
                          &previous_context_);
  }
  ~ScopedReportHandler() {
    tovu_quen_set_handler(previous_handler_, previous_context_, nullptr,
                          nullptr);
  }
  ScopedReportHandler(const ScopedReportHandler&) = delete;
  ScopedReportHandler& operator=(const ScopedReportHandler&) = delete;

 private:
  tovu_quen_handler previous_handler_ = nullptr;
  void* previous_context_ = nullptr;
};

// The fields of one report, copied out of the handler call.
struct RecordedReport {
  int code;
  int subcode;
  std::string format;
  std::string argument;
  std::string message;
  std::string file;
  int line;
  std::string function;
  std::string component;
};

// A handler that appends the report to the std::vector<RecordedReport> that
// `context` points to.
inline void RecordReport(const tovu_quen_report* report, void* context) {
  static_cast<std::vector<RecordedReport>*>(context)->push_back(
      {report->code, report->subcode, report->format, report->argument,
       report->message, report->file, report->line, report->function,
       report->component});
}

// Records every report made while it exists, in order. Not for reports from
// several threads at once.
class ReportRecorder {
 public:
  ReportRecorder() : handler_(&RecordReport, &reports_) {}

  std::vector<RecordedReport>& reports() { return reports_; }

 private:
  std::vector<RecordedReport> reports_;
  ScopedReportHandler handler_;
};

}  // namespace printqualitysettings_test

#endif  // PRINTQUALITYSETTINGS_TESTS_SUPPORT_REPORT_RECORDER_H_
