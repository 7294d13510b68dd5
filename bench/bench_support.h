#ifndef PRINTQUALITYSETTINGS_BENCH_BENCH_SUPPORT_H_
#define PRINTQUALITYSETTINGS_BENCH_BENCH_SUPPORT_H_

// What the benchmarks share: the inputs, the type names and the naming of a
// measurement as "<case>/<side>", where <side> is "ours" for the library's
// operation and the name of a reference for the code it is held against.
// bench/ratios.py pairs the sides of each case by these names.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "internal/enum_table.h"
#include "printqualitysettings/enumerators.h"
#include "printqualitysettings/enums.h"

// Keeps a reference function a call of its own, as the library's operations
// are, with its signature as written: not inlined, cloned or rewritten for
// its callers.
#if defined(__clang__)
#define PRINTQUALITYSETTINGS_BENCH_NOINLINE __attribute__((noinline))
#else
#define PRINTQUALITYSETTINGS_BENCH_NOINLINE __attribute__((noipa))
#endif

namespace kiv::iface::printqualitysettings::bench {

// Inputs of one measurement are a fixed, seeded sample, cycled; its size is
// a power of two so that the index wraps with a mask.
inline constexpr std::size_t kSampleSize = 1024;
inline constexpr std::uint32_t kSeed = 20240611;

template <typename T>
struct TypeName {
  static std::string Get() {
    return std::string(internal::EnumTable<T>::kTypeName);
  }
};
template <>
struct TypeName<unsigned char> {
  static std::string Get() { return "unsigned char"; }
};
template <>
struct TypeName<int> {
  static std::string Get() { return "int"; }
};
template <>
struct TypeName<long long> {
  static std::string Get() { return "long long"; }
};
template <>
struct TypeName<double> {
  static std::string Get() { return "double"; }
};
template <>
struct TypeName<bool> {
  static std::string Get() { return "bool"; }
};
template <>
struct TypeName<std::string> {
  static std::string Get() { return "std::string"; }
};

// An integer of a random number of decimal digits (1 to the most T holds)
// and a random sign: texts of every length, not only the longest.
template <typename Integer>
Integer RandomDecimal(std::mt19937_64& random) {
  const int max_digits = std::numeric_limits<Integer>::digits10;
  const int digits = std::uniform_int_distribution<int>(1, max_digits)(random);
  Integer low = 1;
  for (int i = 1; i < digits; ++i) low = static_cast<Integer>(low * 10);
  const Integer high = digits == max_digits
                           ? std::numeric_limits<Integer>::max()
                           : static_cast<Integer>(low * 10 - 1);
  const Integer magnitude =
      std::uniform_int_distribution<Integer>(low, high)(random);
  return random() % 2 == 0 ? magnitude : static_cast<Integer>(-magnitude);
}

// Samples<T>(): the inputs of a measurement on T.
template <typename T>
std::vector<T> Samples() {
  std::mt19937_64 random(kSeed);
  std::vector<T> values;
  values.reserve(kSampleSize);
  for (std::size_t i = 0; i < kSampleSize; ++i) {
    if constexpr (std::is_enum_v<T>) {
      // The enumerators in a random order.
      const auto count = Enumerators<T>().size();
      values.push_back(static_cast<T>(random() % count));
    } else if constexpr (std::is_same_v<T, bool>) {
      values.push_back(random() % 2 == 0);
    } else if constexpr (std::is_same_v<T, unsigned char>) {
      values.push_back(static_cast<unsigned char>(random()));
    } else if constexpr (std::is_same_v<T, std::string>) {
      // Texts of 0 to 31 bytes of any value.
      std::string text(random() % 32, '\0');
      for (char& c : text) c = static_cast<char>(random());
      values.push_back(std::move(text));
    } else if constexpr (std::is_same_v<T, double>) {
      // A third each: decimals of up to six digits (12.5, 0.0003), values of
      // a few digits with a full binary fraction, and any magnitude.
      switch (i % 3) {
        case 0: {
          const double mantissa = static_cast<double>(random() % 999999 + 1);
          const int exponent =
              std::uniform_int_distribution<int>(-10, 4)(random);
          values.push_back(mantissa * std::pow(10.0, exponent));
          break;
        }
        case 1:
          values.push_back(
              std::uniform_real_distribution<double>(-1000.0, 1000.0)(random));
          break;
        default:
          values.push_back(std::pow(
              10.0,
              std::uniform_real_distribution<double>(-300.0, 300.0)(random)));
          break;
      }
    } else {
      values.push_back(RandomDecimal<T>(random));
    }
  }
  return values;
}

// Registers `run(state)` as the measurement "<case>/<side>".
template <typename Run>
void Register(const std::string& case_name, const char* side, Run run) {
  benchmark::RegisterBenchmark((case_name + "/" + side).c_str(),
                               std::move(run));
}

// The print-quality enumerations and the basic value types, for code that
// visits every type.
using BasicTypes =
    std::tuple<unsigned char, int, long long, double, std::string, bool>;

template <typename... T, typename Visit>
void ForEachType(std::tuple<T...>*, Visit visit) {
  (visit(static_cast<T*>(nullptr)), ...);
}

}  // namespace kiv::iface::printqualitysettings::bench

#endif  // PRINTQUALITYSETTINGS_BENCH_BENCH_SUPPORT_H_
