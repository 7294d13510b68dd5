#ifndef PRINTQUALITYSETTINGS_TESTS_SUPPORT_GLOBAL_LOCALE_GUARD_H_
#define PRINTQUALITYSETTINGS_TESTS_SUPPORT_GLOBAL_LOCALE_GUARD_H_

// Test support: a global locale of the test's own for a scope.

#include <locale>

namespace printqualitysettings_test {

// Makes `locale` the global locale for its lifetime and then puts the
// previous one back, even when an assertion ends the test early.
class GlobalLocaleGuard {
 public:
  explicit GlobalLocaleGuard(const std::locale& locale)
      : previous_(std::locale::global(locale)) {}
  ~GlobalLocaleGuard() { std::locale::global(previous_); }
  GlobalLocaleGuard(const GlobalLocaleGuard&) = delete;
  GlobalLocaleGuard& operator=(const GlobalLocaleGuard&) = delete;

 private:
  std::locale previous_;
};

}  // namespace printqualitysettings_test

#endif  // PRINTQUALITYSETTINGS_TESTS_SUPPORT_GLOBAL_LOCALE_GUARD_H_
