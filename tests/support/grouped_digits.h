#ifndef PRINTQUALITYSETTINGS_TESTS_SUPPORT_GROUPED_DIGITS_H_
#define PRINTQUALITYSETTINGS_TESTS_SUPPORT_GROUPED_DIGITS_H_

// Test support: a numpunct that groups digits with '.' and uses ',' as the
// decimal mark, so that both the grouping and the decimal mark show whose
// they are.

#include <locale>
#include <string>
#include <utility>

namespace printqualitysettings_test {

class GroupedDigits : public std::numpunct<char> {
 public:
  // `grouping` as numpunct::grouping gives it: "\3" for groups of three,
  // "\2\3" for a group of two and then groups of three.
  explicit GroupedDigits(std::string grouping)
      : grouping_(std::move(grouping)) {}

 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return grouping_; }

 private:
  std::string grouping_;
};

// The classic locale with GroupedDigits(grouping).
inline std::locale GroupedDigitsLocale(std::string grouping) {
  return std::locale(std::locale::classic(),
                     new GroupedDigits(std::move(grouping)));
}

}  // namespace printqualitysettings_test

#endif  // PRINTQUALITYSETTINGS_TESTS_SUPPORT_GROUPED_DIGITS_H_
