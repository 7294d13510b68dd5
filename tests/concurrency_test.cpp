// Many threads, started together, use the text conversions at once, each on
// its own streams: FromString of names and of texts that name nothing, the
// stream insertion with the stream's own width and fill, the extraction and
// ToString. The library keeps no state, so every call must give what it
// gives alone, and each fatal report must reach the handler on the thread
// that made the call. Built with ThreadSanitizer, this also shows that no two
// calls touch the same memory unsynchronised.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <iomanip>
#include <limits>
#include <sstream>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "printqualitysettings/printqualitysettings.h"
#include "support/expected_enum_texts.h"
#include "support/report_recorder.h"
#include "support/settings_types.h"
#include "support/start_line.h"
#include "tovu_quen/tovu_quen.h"

namespace pqs = kiv::iface::printqualitysettings;

namespace {

constexpr int kThreads = 16;
constexpr int kRounds = 50;

using printqualitysettings_test::StartLine;

// Runs `body(thread_index, failures)` on kThreads threads that start
// together and returns every failure they noted. The threads do not use
// GoogleTest's assertions; the test thread checks what they collected.
std::vector<std::string> RunTogether(
    const std::function<void(int, std::vector<std::string>&)>& body) {
  StartLine start(kThreads);
  std::vector<std::vector<std::string>> failures(kThreads);
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  for (int index = 0; index < kThreads; ++index) {
    threads.emplace_back([&, index] {
      start.ArriveAndWait();
      body(index, failures[static_cast<std::size_t>(index)]);
    });
  }
  for (std::thread& thread : threads) thread.join();
  std::vector<std::string> all;
  for (const auto& of_thread : failures) {
    all.insert(all.end(), of_thread.begin(), of_thread.end());
  }
  return all;
}

std::string Describe(const std::vector<std::string>& failures) {
  std::string text;
  const std::size_t shown = std::min<std::size_t>(failures.size(), 10);
  for (std::size_t i = 0; i < shown; ++i) text += failures[i] + "\n";
  if (shown < failures.size()) {
    text += "... and " + std::to_string(failures.size() - shown) + " more\n";
  }
  return text;
}

using printqualitysettings_test::ExpectedTexts;
using printqualitysettings_test::Named;

// Every conversion of every enumerator of E, the insertion with this
// thread's own width and fill (wide enough to pad even the longest name).
template <typename E>
void ConvertEveryName(int thread_index, std::vector<std::string>& failures) {
  const int width = thread_index % 2 == 0 ? 0 : 60;
  const char fill = static_cast<char>('a' + thread_index);
  for (const Named<E>& row : ExpectedTexts<E>::kNamed) {
    const std::string name(row.name);
    auto fail = [&](const char* what, const std::string& got) {
      failures.push_back("thread " + std::to_string(thread_index) + ", " +
                         name + ": " + what + " gave \"" + got + "\"");
    };

    if (pqs::FromString<E>(name) != row.value) {
      fail("FromString", pqs::ToString(pqs::FromString<E>(name)));
    }

    std::ostringstream out;
    out << std::setw(width) << std::setfill(fill) << row.value << row.value;
    const std::size_t padding =
        static_cast<std::size_t>(width) > name.size()
            ? static_cast<std::size_t>(width) - name.size()
            : 0;
    if (out.str() != std::string(padding, fill) + name + name) {
      fail("insertion", out.str());
    }

    std::istringstream in(name);
    E extracted = static_cast<E>(-1);
    in >> extracted;
    if (extracted != row.value) fail("extraction", pqs::ToString(extracted));

    if (pqs::ToString(row.value) != name) {
      fail("ToString", pqs::ToString(row.value));
    }
  }
}

// ConvertEveryName of each type of the tests' list, so that a type added
// there is tried here too.
template <typename... E>
struct TheTypes {
  static void ConvertEveryNameOfEach(int thread_index,
                                     std::vector<std::string>& failures) {
    (ConvertEveryName<E>(thread_index, failures), ...);
  }
};
using EveryType = printqualitysettings_test::SettingsTypes<TheTypes>;

// What the handler saw of the reports made on one thread. It lives on that
// thread's stack; the thread_local is only a pointer to it, because MinGW
// frees a thread_local's storage before running its destructor, so none may
// have a destructor.
struct ThreadReports {
  int count = 0;
  std::string last_argument;
};
thread_local ThreadReports* reports_on_this_thread = nullptr;
static_assert(std::is_trivially_destructible_v<
              std::remove_pointer_t<decltype(&reports_on_this_thread)>>);

// Counts the reports made by this test, per thread and in all.
class ReportCountingTest : public ::testing::Test {
 protected:
  static void Count(const tovu_quen_report* report, void* context) {
    if (reports_on_this_thread != nullptr) {
      ++reports_on_this_thread->count;
      reports_on_this_thread->last_argument = report->argument;
    }
    static_cast<std::atomic<int>*>(context)->fetch_add(1);
  }

  std::atomic<int> total_reports_{0};

 private:
  printqualitysettings_test::ScopedReportHandler handler_{&Count,
                                                          &total_reports_};
};

using TextConversionThreadsTest = ReportCountingTest;

TEST_F(TextConversionThreadsTest, EveryThreadGetsEveryNameOnItsOwnStreams) {
  const std::vector<std::string> failures =
      RunTogether([](int index, std::vector<std::string>& noted) {
        for (int round = 0; round < kRounds; ++round) {
          EveryType::ConvertEveryNameOfEach(index, noted);
        }
      });
  EXPECT_TRUE(failures.empty()) << Describe(failures);
  EXPECT_EQ(total_reports_.load(), 0);
}

// Each thread passes texts that name nothing, different from every other
// thread's, and finds exactly its own reports, with its own text, on its
// own thread; the result is the enumerator with value 0.
TEST_F(TextConversionThreadsTest, ReportsAreMadeOnTheCallingThread) {
  const std::vector<std::string> failures =
      RunTogether([](int index, std::vector<std::string>& noted) {
        ThreadReports seen;
        reports_on_this_thread = &seen;
        int made = 0;
        for (int round = 0; round < kRounds; ++round) {
          const std::string text = "RENDERINGINTENT_ABSOLUTE thread " +
                                   std::to_string(index) + " round " +
                                   std::to_string(round);
          if (pqs::FromString<pqs::RenderingIntent>(text) !=
              pqs::RENDERINGINTENT_PERCEPTUAL) {
            noted.push_back(text + ": FromString gave no value 0");
          }
          ++made;
          if (seen.last_argument != text) {
            noted.push_back(text + ": report on this thread carried \"" +
                            seen.last_argument + "\"");
          }

          std::istringstream in("imagemoirereduction_strong " + text);
          pqs::ImageMoireReduction extracted = pqs::IMAGEMOIREREDUCTION_STRONG;
          in >> extracted;
          if (extracted != pqs::IMAGEMOIREREDUCTION_OFF) {
            noted.push_back(text + ": extraction stored no value 0");
          }
          ++made;
          if (seen.last_argument != in.str()) {
            noted.push_back(text + ": extraction's report carried \"" +
                            seen.last_argument + "\"");
          }
        }
        reports_on_this_thread = nullptr;
        if (seen.count != made) {
          noted.push_back("thread " + std::to_string(index) + ": " +
                          std::to_string(seen.count) +
                          " reports on this thread for " +
                          std::to_string(made) + " texts");
        }
      });
  EXPECT_TRUE(failures.empty()) << Describe(failures);
  EXPECT_EQ(total_reports_.load(), kThreads * kRounds * 2);
}

// ToString of the basic value types, all threads at once under the same
// global locale.
TEST(ToStringThreadsTest, EveryThreadGetsTheTextFormOfEachValue) {
  const std::string with_nul("a\0b\xC8", 4);
  const std::vector<std::string> failures =
      RunTogether([&](int index, std::vector<std::string>& noted) {
        auto expect = [&](const std::string& got, const std::string& want) {
          if (got != want) {
            noted.push_back("thread " + std::to_string(index) + ": \"" + got +
                            "\" instead of \"" + want + "\"");
          }
        };
        for (int round = 0; round < kRounds; ++round) {
          expect(pqs::ToString<unsigned char>(65), "A");
          expect(pqs::ToString<int>(-42), "-42");
          expect(pqs::ToString<int>(std::numeric_limits<int>::min()),
                 "-2147483648");
          expect(
              pqs::ToString<long long>(std::numeric_limits<long long>::min()),
              "-9223372036854775808");
          expect(pqs::ToString<double>(2.0 / 3.0), "0.666667");
          expect(pqs::ToString<double>(1000000.0), "1e+06");
          expect(pqs::ToString<bool>(true), "1");
          expect(pqs::ToString<std::string>(with_nul), with_nul);
          expect(pqs::ToString(pqs::RenderingIntent{7}),
                 "unknown RenderingIntent");
        }
      });
  EXPECT_TRUE(failures.empty()) << Describe(failures);
}

}  // namespace
