#ifndef PRINTQUALITYSETTINGS_FUZZ_FUZZ_CHECK_H_
#define PRINTQUALITYSETTINGS_FUZZ_FUZZ_CHECK_H_

// The fuzzers' one way to fail: a property that does not hold prints what
// was expected and aborts, which libFuzzer records as a crash with its input
// and a replay run reports as a failed test.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// Aborts unless `condition` holds; the rest is a printf format and its
// arguments saying what was expected.
#define FUZZ_CHECK(condition, ...)                                            \
  do {                                                                        \
    if (!(condition)) {                                                       \
      std::fprintf(stderr, "%s:%d: check failed: %s\n  ", __FILE__, __LINE__, \
                   #condition);                                               \
      std::fprintf(stderr, __VA_ARGS__);                                      \
      std::fputc('\n', stderr);                                               \
      std::fflush(stderr);                                                    \
      std::abort();                                                           \
    }                                                                         \
  } while (false)

namespace fuzz {

// The file name of the seed being replayed from a target's seed corpus, which
// replay_main.cpp sets; empty while fuzzing and for kept crash inputs. A
// target checks that such a seed still means what its name says.
inline std::string& SeedName() {
  static std::string name;
  return name;
}

// Whether the seed being replayed promises by its name ("every_type_...")
// to hold exactly one value of each type of the target's list, in the
// list's order. The target checks that it does, so that a type added to the
// list fails the replay of such a seed until the seed holds that type too.
inline bool SeedHoldsEveryType() {
  return SeedName().rfind("every_type_", 0) == 0;
}

// `bytes` with every byte outside printable ASCII, and the backslash, as
// \xNN, so that a failure message shows NUL and high bytes.
inline std::string Escaped(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
      text += c;
    } else {
      text += "\\x";
      text += kHex[byte >> 4];
      text += kHex[byte & 0x0f];
    }
  }
  return text;
}

}  // namespace fuzz

#endif  // PRINTQUALITYSETTINGS_FUZZ_FUZZ_CHECK_H_
