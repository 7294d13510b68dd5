#ifndef PRINTQUALITYSETTINGS_TESTS_SUPPORT_START_LINE_H_
#define PRINTQUALITYSETTINGS_TESTS_SUPPORT_START_LINE_H_

// Test support: threads that make their calls together.

#include <condition_variable>
#include <mutex>

namespace printqualitysettings_test {

// Holds every thread until all of them have arrived, so that they make their
// calls together rather than one after another as they are created.
class StartLine {
 public:
  explicit StartLine(int threads) : waiting_(threads) {}

  void ArriveAndWait() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (--waiting_ == 0) {
      everyone_here_.notify_all();
      return;
    }
    everyone_here_.wait(lock, [this] { return waiting_ == 0; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable everyone_here_;
  int waiting_;
};

}  // namespace printqualitysettings_test

#endif  // PRINTQUALITYSETTINGS_TESTS_SUPPORT_START_LINE_H_
