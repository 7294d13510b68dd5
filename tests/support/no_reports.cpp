// Test support for the tests that need nothing of the platform but its
// interface, when they run against the stand-ins: a diagnostics report fails
// the test that made it. (Against any other platform a report does what
// that platform does; the interface-only fixture ends the process.)

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "printqualitysettings/text.h"
#include "tovu_quen/tovu_quen.h"

namespace {

void FailOnReport(const tovu_quen_report* report, void*) {
  ADD_FAILURE() << "unexpected diagnostics report " << report->code << "/"
                << report->subcode << " at " << report->file << ":"
                << report->line << ": " << report->message;
}

class NoReports : public ::testing::Environment {
 public:
  void SetUp() override {
    tovu_quen_set_handler(&FailOnReport, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    tovu_quen_set_handler(nullptr, nullptr, nullptr, nullptr);
  }
};

::testing::Environment* const no_reports =
    ::testing::AddGlobalTestEnvironment(new NoReports);

// The environment itself: a report fails the test that made it, naming the
// report, and the run goes on.
TEST(NoReportsTest, AReportFailsTheTestThatMadeIt) {
  EXPECT_NONFATAL_FAILURE(
      static_cast<void>(
          kiv::iface::printqualitysettings::FromString<
              kiv::iface::printqualitysettings::RenderingIntent>("nothing")),
      "unexpected diagnostics report 1/11504 at "
      "src\\printqualitysettings_toString:");
}

}  // namespace
