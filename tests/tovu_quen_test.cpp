// The diagnostics stand-in: how tovu_quen_fatal builds a message, what a
// handler learns of a report, the default report on standard error, handler
// replacement, and that every message is freed.

#include "tovu_quen/tovu_quen.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "support/report_recorder.h"

// Every allocation of the process goes through these, so that a test can see
// what tovu_quen_fatal and tovu_quen_log allocate and free. Where the
// diagnostics library does not bind to the executable's operators (a DLL on
// Windows), the counts stay at zero and the tests that need them skip.
namespace {

std::atomic<std::size_t> allocations{0};
std::atomic<std::size_t> deallocations{0};
std::atomic<bool> refuse_allocations{false};

void* CountedAllocate(std::size_t size) {
  if (refuse_allocations.load()) throw std::bad_alloc();
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) throw std::bad_alloc();
  ++allocations;
  return block;
}

void* CountedAllocateOrNull(std::size_t size) noexcept {
  try {
    return CountedAllocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void CountedFree(void* block) noexcept {
  if (block == nullptr) return;
  ++deallocations;
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return CountedAllocate(size); }
void* operator new[](std::size_t size) { return CountedAllocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAllocateOrNull(size);
}
void operator delete(void* block) noexcept { CountedFree(block); }
void operator delete[](void* block) noexcept { CountedFree(block); }
void operator delete(void* block, std::size_t) noexcept { CountedFree(block); }
void operator delete[](void* block, std::size_t) noexcept {
  CountedFree(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept {
  CountedFree(block);
}
void operator delete[](void* block, const std::nothrow_t&) noexcept {
  CountedFree(block);
}

namespace {

using printqualitysettings_test::RecordedReport;
constexpr tovu_quen_handler Record = &printqualitysettings_test::RecordReport;

// Installs a handler that records every report in `reports_` and puts the
// handler that was there before back afterwards.
class TovuQuenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tovu_quen_set_handler(Record, &reports_, &previous_handler_,
                          &previous_context_);
  }
  void TearDown() override {
    tovu_quen_set_handler(previous_handler_, previous_context_, nullptr,
                          nullptr);
  }

  // One report as the library makes it: fatal, then log.
  static void Report(const char* format, const char* argument) {
    tovu_quen_log("src\\printqualitysettings_toString", 4321,
                  "kiv::iface::printqualitysettings::FromString",
                  "PRINTQUALITYSETTINGS",
                  tovu_quen_fatal(1, 11504, format, argument));
  }

  std::vector<RecordedReport> reports_;

 private:
  tovu_quen_handler previous_handler_ = nullptr;
  void* previous_context_ = nullptr;
};

TEST_F(TovuQuenTest, HandlerReceivesEveryFieldAsGiven) {
  tovu_quen_log("file.cpp", -7, "Function", "COMPONENT",
                tovu_quen_fatal(-3, INT_MAX, "Value is not a X: %s", "Y"));
  ASSERT_EQ(reports_.size(), 1u);
  const RecordedReport& report = reports_[0];
  EXPECT_EQ(report.code, -3);
  EXPECT_EQ(report.subcode, INT_MAX);
  EXPECT_EQ(report.format, "Value is not a X: %s");
  EXPECT_EQ(report.argument, "Y");
  EXPECT_EQ(report.message, "Value is not a X: Y");
  EXPECT_EQ(report.file, "file.cpp");
  EXPECT_EQ(report.line, -7);
  EXPECT_EQ(report.function, "Function");
  EXPECT_EQ(report.component, "COMPONENT");
}

// "%s" takes the argument, "%%" is one "%", every other "%" sequence is
// copied unchanged.
TEST_F(TovuQuenTest, FatalExpandsPercentSAndDoublePercentOnly) {
  struct Case {
    const char* format;
    const char* argument;
    const char* message;
  };
  const Case kCases[] = {
      {"Value is not a RenderingIntent: %s", "x",
       "Value is not a RenderingIntent: x"},
      {"%s", "abc", "abc"},
      {"%s", "", ""},
      {"", "abc", ""},
      {"no conversion", "abc", "no conversion"},
      {"100%% of %s", "it", "100% of it"},
      {"%%s", "x", "%s"},
      {"%%%s", "x", "%x"},
      {"%s%s", "ab", "abab"},
      {"%d %n %x %p", "x", "%d %n %x %p"},
      {"%5s %S %ls", "x", "%5s %S %ls"},
      {"ends with %", "x", "ends with %"},
      {"%", "x", "%"},
  };
  for (const Case& row : kCases) {
    SCOPED_TRACE(row.format);
    reports_.clear();
    Report(row.format, row.argument);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].format, row.format);
    EXPECT_EQ(reports_[0].argument, row.argument);
    EXPECT_EQ(reports_[0].message, std::string(row.message));
  }
}

TEST_F(TovuQuenTest, ArgumentIsNeverReadAsFormat) {
  const char* const kArguments[] = {"%s %n %x", "%%",   "%s%s%s%s%s%s",
                                    "%n%n%n%n", "%1$s", "100%"};
  for (const char* argument : kArguments) {
    SCOPED_TRACE(argument);
    reports_.clear();
    Report("Value is not a RenderingIntent: %s", argument);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].argument, argument);
    EXPECT_EQ(reports_[0].message,
              "Value is not a RenderingIntent: " + std::string(argument));
  }
}

TEST_F(TovuQuenTest, NullTextsAreTakenAsEmpty) {
  struct Case {
    const char* format;
    const char* argument;
    const char* message;
  };
  const Case kCases[] = {
      {nullptr, "x", ""},
      {"a %s b", nullptr, "a  b"},
      {nullptr, nullptr, ""},
  };
  for (const Case& row : kCases) {
    reports_.clear();
    tovu_quen_log(nullptr, 1, nullptr, nullptr,
                  tovu_quen_fatal(1, 2, row.format, row.argument));
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].format, row.format ? row.format : "");
    EXPECT_EQ(reports_[0].argument, row.argument ? row.argument : "");
    EXPECT_EQ(reports_[0].message, row.message);
    EXPECT_EQ(reports_[0].file, "");
    EXPECT_EQ(reports_[0].function, "");
    EXPECT_EQ(reports_[0].component, "");
  }
}

TEST_F(TovuQuenTest, LogOfNullMessageStillReportsThePlace) {
  tovu_quen_log("file.cpp", 12, "Function", "COMPONENT", nullptr);
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_EQ(reports_[0].file, "file.cpp");
  EXPECT_EQ(reports_[0].line, 12);
  EXPECT_EQ(reports_[0].function, "Function");
  EXPECT_EQ(reports_[0].component, "COMPONENT");
}

// The whole line, each field in its place: file, line, function, component,
// code/subcode and message.
TEST_F(TovuQuenTest, DefaultHandlerWritesOneLineToStandardError) {
  tovu_quen_set_handler(nullptr, nullptr, nullptr, nullptr);
  ::testing::internal::CaptureStderr();
  Report("Value is not a RenderingIntent: %s", "rendering_intent_absolute");
  const std::string written = ::testing::internal::GetCapturedStderr();

  EXPECT_TRUE(reports_.empty());
  EXPECT_EQ(written,
            "src\\printqualitysettings_toString:4321: "
            "kiv::iface::printqualitysettings::FromString: "
            "[PRINTQUALITYSETTINGS] fatal 1/11504: "
            "Value is not a RenderingIntent: rendering_intent_absolute\n");
}

// A text from outside cannot forge a second report line: the default
// handler escapes what could end the line or hide in it, in every field,
// while an installed handler sees the text as it came.
TEST_F(TovuQuenTest, DefaultHandlerEscapesControlAndNonAsciiBytes) {
  struct Case {
    const char* text;
    const char* written;  // how the text shows in the line
  };
  const Case kCases[] = {
      {"x\nsrc\\y:1: F: [PRINTQUALITYSETTINGS] fatal 1/11504: forged",
       "x\\nsrc\\y:1: F: [PRINTQUALITYSETTINGS] fatal 1/11504: forged"},
      {"a\rb\tc", "a\\rb\\tc"},
      {"\x01\x1F\x7F", "\\x01\\x1F\\x7F"},
      {"caf\xC3\xA9 \xFF", "caf\\xC3\\xA9 \\xFF"},
      {"plain ASCII ~ \\ % stays", "plain ASCII ~ \\ % stays"},
  };
  // The text as file, function, component and message.
  auto report = [](const char* text) {
    tovu_quen_log(text, 1, text, text, tovu_quen_fatal(1, 2, "%s", text));
  };
  for (const Case& row : kCases) {
    SCOPED_TRACE(row.text);
    reports_.clear();
    report(row.text);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].file, row.text);
    EXPECT_EQ(reports_[0].function, row.text);
    EXPECT_EQ(reports_[0].component, row.text);
    EXPECT_EQ(reports_[0].message, row.text);

    tovu_quen_set_handler(nullptr, nullptr, nullptr, nullptr);
    ::testing::internal::CaptureStderr();
    report(row.text);
    const std::string written = ::testing::internal::GetCapturedStderr();
    tovu_quen_set_handler(Record, &reports_, nullptr, nullptr);

    const std::string shown = row.written;
    EXPECT_EQ(written, shown + ":1: " + shown + ": [" + shown +
                           "] fatal 1/2: " + shown + "\n");
  }
}

TEST_F(TovuQuenTest, SetHandlerReturnsPreviousAndRestoresIt) {
  std::vector<RecordedReport> first;
  std::vector<RecordedReport> second;

  tovu_quen_handler previous = nullptr;
  void* previous_context = nullptr;
  tovu_quen_set_handler(Record, &first, &previous, &previous_context);
  EXPECT_EQ(previous, Record);
  EXPECT_EQ(previous_context, &reports_);

  tovu_quen_set_handler(Record, &second, &previous, &previous_context);
  EXPECT_EQ(previous_context, &first);
  Report("to second: %s", "a");
  EXPECT_TRUE(first.empty());
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0].message, "to second: a");

  tovu_quen_set_handler(previous, previous_context, nullptr, nullptr);
  Report("to first: %s", "b");
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].message, "to first: b");
  EXPECT_EQ(second.size(), 1u);

  // A null handler brings back the default, which reaches no handler here.
  tovu_quen_set_handler(nullptr, &second, &previous, &previous_context);
  EXPECT_EQ(previous_context, &first);
  ::testing::internal::CaptureStderr();
  Report("to standard error: %s", "c");
  EXPECT_NE(
      ::testing::internal::GetCapturedStderr().find("to standard error: c"),
      std::string::npos);
  EXPECT_EQ(first.size(), 1u);
  EXPECT_EQ(second.size(), 1u);
  EXPECT_TRUE(reports_.empty());
}

// Handlers for the allocation tests: they allocate nothing themselves.
void CountCall(const tovu_quen_report*, void* context) {
  ++*static_cast<int*>(context);
}
void CountCallAndThrow(const tovu_quen_report* report, void* context) {
  CountCall(report, context);
  throw 42;
}

TEST_F(TovuQuenTest, LogFreesWhatFatalAllocated) {
  struct Case {
    const char* label;
    tovu_quen_handler handler;
  };
  const Case kCases[] = {
      {"handler returns", &CountCall},
      {"handler throws", &CountCallAndThrow},
  };
  const std::string long_argument(10000, 'x');
  // A first report lets the library make its one-time statics, which live
  // until the process ends and are no leak.
  Report("%s", "warm-up");
  for (const Case& row : kCases) {
    SCOPED_TRACE(row.label);
    int calls = 0;
    tovu_quen_set_handler(row.handler, &calls, nullptr, nullptr);
    const std::size_t allocated_before = allocations.load();
    const std::size_t freed_before = deallocations.load();
    tovu_quen_message* message = tovu_quen_fatal(
        1, 11504, "Value is not a X: %s", long_argument.c_str());
    const std::size_t allocated_by_fatal =
        allocations.load() - allocated_before;
    try {
      tovu_quen_log("file", 1, "function", "COMPONENT", message);
    } catch (int) {
    }
    const std::size_t allocated = allocations.load() - allocated_before;
    const std::size_t freed = deallocations.load() - freed_before;
    tovu_quen_set_handler(Record, &reports_, nullptr, nullptr);

    EXPECT_EQ(calls, 1);
    if (allocated_by_fatal == 0) {
      GTEST_SKIP() << "the diagnostics library's allocations are not visible "
                      "to this executable";
    }
    EXPECT_EQ(freed, allocated);
  }
}

TEST_F(TovuQuenTest, FatalWithoutMemoryReturnsNullAndLogStillReports) {
  refuse_allocations = true;
  tovu_quen_message* message = tovu_quen_fatal(1, 11504, "%s", "text");
  refuse_allocations = false;
  const bool refused = message == nullptr;
  tovu_quen_log("file.cpp", 3, "Function", "COMPONENT", message);

  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_EQ(reports_[0].file, "file.cpp");
  EXPECT_EQ(reports_[0].line, 3);
  if (!refused) {
    GTEST_SKIP() << "the diagnostics library's allocations cannot be refused "
                    "from this executable";
  }
}

}  // namespace
