// The text conversions, each beside the code it is held against:
//   ToString<T>/ours     against /stream (the stream form, by definition the
//                        text) and /direct (the same std::string built from
//                        std::to_chars, the character or the name: the limit)
//   FromString<E>/ours   against /map (an unordered_map look-up) and /chain
//                        (one string compare per name, in order)
//   GlobalLocaleIsClassic/ours  against /locale_copy (std::locale(), the
//                        least any look at the global locale costs), /plain
//                        (std::locale() == std::locale::classic()) and
//                        /operator_eq (the same with the classic locale
//                        taken once, as ours does)
//   operator<<(E)/ours   against /c_str (inserting the same name as a
//                        const char*), into a reused output string stream

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstddef>
#include <iterator>
#include <locale>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "bench_support.h"
#include "internal/enum_table.h"
#include "internal/fast_to_string.h"
#include "internal/stream_to_string.h"
#include "printqualitysettings/printqualitysettings.h"

namespace kiv::iface::printqualitysettings::bench {
namespace {

// The text ToString gives, built with nothing but what the text is made of.
// Not inlined, so that it costs a call as ToString does.
template <typename T>
PRINTQUALITYSETTINGS_BENCH_NOINLINE std::string DirectText(const T& value) {
  if constexpr (std::is_enum_v<T>) {
    return std::string(enumerators_internal::Text(value));
  } else if constexpr (std::is_same_v<T, std::string>) {
    return value;
  } else if constexpr (std::is_same_v<T, unsigned char>) {
    return std::string(1, static_cast<char>(value));
  } else if constexpr (std::is_same_v<T, bool>) {
    return std::string(1, value ? '1' : '0');
  } else {
    char digits[24];
    std::to_chars_result result;
    if constexpr (std::is_same_v<T, double>) {
      result = std::to_chars(std::begin(digits), std::end(digits), value,
                             std::chars_format::general, 6);
    } else {
      result = std::to_chars(std::begin(digits), std::end(digits), value);
    }
    return std::string(digits, result.ptr);
  }
}

// One text per iteration, from the sample in turn.
template <typename T, typename Convert>
void MeasureToString(benchmark::State& state, Convert convert) {
  const std::vector<T> values = Samples<T>();
  std::size_t next = 0;
  for (auto _ : state) {
    std::string text = convert(values[next]);
    benchmark::DoNotOptimize(text);
    next = (next + 1) & (kSampleSize - 1);
  }
}

template <typename T>
void RegisterToString(T*) {
  const std::string name = "ToString<" + TypeName<T>::Get() + ">";
  Register(name, "ours", [](benchmark::State& state) {
    MeasureToString<T>(state, [](const T& v) { return ToString<T>(v); });
  });
  Register(name, "stream", [](benchmark::State& state) {
    MeasureToString<T>(state,
                       [](const T& v) { return internal::StreamToString(v); });
  });
  Register(name, "direct", [](benchmark::State& state) {
    MeasureToString<T>(state, [](const T& v) { return DirectText(v); });
  });
}

// The names of E in a random order, as the texts a caller would hold.
template <typename E>
std::vector<std::string> SampleNames() {
  std::vector<std::string> names;
  for (const E value : Samples<E>()) {
    names.emplace_back(enumerators_internal::Text(value));
  }
  return names;
}

template <typename E, typename Find>
void MeasureFromString(benchmark::State& state, Find find) {
  const std::vector<std::string> names = SampleNames<E>();
  std::size_t next = 0;
  for (auto _ : state) {
    E value = find(names[next]);
    benchmark::DoNotOptimize(value);
    next = (next + 1) & (kSampleSize - 1);
  }
}

// The references of FromString, each a call of its own as FromString is.
// An unordered_map from each name, made on the first call.
template <typename E>
PRINTQUALITYSETTINGS_BENCH_NOINLINE E FindInMap(const std::string& text) {
  static const std::unordered_map<std::string, E> by_name = [] {
    std::unordered_map<std::string, E> map;
    for (const Enumerator<E>& enumerator : Enumerators<E>()) {
      map.emplace(std::string(enumerator.name), enumerator.value);
    }
    return map;
  }();
  const auto found = by_name.find(text);
  return found == by_name.end() ? static_cast<E>(0) : found->second;
}

// One `==` per name until one matches, as a hand-written if-chain.
template <typename E, std::size_t... I>
E FindInChain(const std::string& text, std::index_sequence<I...>) {
  E found = static_cast<E>(0);
  constexpr auto kEnumerators = Enumerators<E>();
  static_cast<void>(((text == kEnumerators[I].name.data()
                          ? (found = kEnumerators[I].value, true)
                          : false) ||
                     ...));
  return found;
}

template <typename E>
PRINTQUALITYSETTINGS_BENCH_NOINLINE E FindInChain(const std::string& text) {
  return FindInChain<E>(text,
                        std::make_index_sequence<Enumerators<E>().size()>());
}

template <typename E>
void RegisterFromString(E*) {
  const std::string name = "FromString<" + TypeName<E>::Get() + ">";
  Register(name, "ours", [](benchmark::State& state) {
    MeasureFromString<E>(
        state, [](const std::string& text) { return FromString<E>(text); });
  });
  Register(name, "map", [](benchmark::State& state) {
    MeasureFromString<E>(
        state, [](const std::string& text) { return FindInMap<E>(text); });
  });
  Register(name, "chain", [](benchmark::State& state) {
    MeasureFromString<E>(
        state, [](const std::string& text) { return FindInChain<E>(text); });
  });
}

// Inserts into one stream whose buffer is already grown: it is rewound every
// kRewindEvery insertions, so no insertion allocates.
template <typename Item, typename Insert>
void MeasureInsertion(benchmark::State& state, const std::vector<Item>& items,
                      Insert insert) {
  constexpr std::size_t kRewindEvery = 4096;
  std::ostringstream stream;
  for (std::size_t i = 0; i < kRewindEvery; ++i) insert(stream, items[0]);
  stream.seekp(0);
  std::size_t next = 0;
  std::size_t written = 0;
  for (auto _ : state) {
    insert(stream, items[next]);
    next = (next + 1) & (kSampleSize - 1);
    if (++written == kRewindEvery) {
      written = 0;
      stream.seekp(0);
    }
  }
  benchmark::DoNotOptimize(stream);
}

template <typename E>
void RegisterInsertion(E*) {
  const std::string name = "operator<<(" + TypeName<E>::Get() + ")";
  Register(name, "ours", [](benchmark::State& state) {
    MeasureInsertion(state, Samples<E>(),
                     [](std::ostream& stream, E value) { stream << value; });
  });
  Register(name, "c_str", [](benchmark::State& state) {
    std::vector<const char*> names;
    for (const E value : Samples<E>()) {
      names.push_back(enumerators_internal::Text(value).data());
    }
    MeasureInsertion(state, names, [](std::ostream& stream, const char* text) {
      stream << text;
    });
  });
}

// What the shortcut of a number or bool adds to building its text: the test
// of the global locale, against the least that reading the global locale
// costs at all, making and destroying a copy of it, and against the plain
// comparisons that ours answers without a call in the usual case.
void RegisterLocaleTest() {
  Register("GlobalLocaleIsClassic", "ours", [](benchmark::State& state) {
    for (auto _ : state) {
      bool classic = internal::GlobalLocaleIsClassic();
      benchmark::DoNotOptimize(classic);
    }
  });
  Register("GlobalLocaleIsClassic", "plain", [](benchmark::State& state) {
    for (auto _ : state) {
      bool classic = std::locale() == std::locale::classic();
      benchmark::DoNotOptimize(classic);
    }
  });
  Register("GlobalLocaleIsClassic", "operator_eq", [](benchmark::State& state) {
    static const std::locale& classic = std::locale::classic();
    for (auto _ : state) {
      bool is_classic = std::locale() == classic;
      benchmark::DoNotOptimize(is_classic);
    }
  });
  Register("GlobalLocaleIsClassic", "locale_copy", [](benchmark::State& state) {
    for (auto _ : state) {
      std::locale global;
      benchmark::DoNotOptimize(global);
    }
  });
}

[[maybe_unused]] const bool kRegistered = [] {
  constexpr auto* kEnums = static_cast<internal::AllEnums*>(nullptr);
  ForEachType(static_cast<BasicTypes*>(nullptr),
              [](auto* type) { RegisterToString(type); });
  ForEachType(kEnums, [](auto* type) { RegisterToString(type); });
  RegisterLocaleTest();
  ForEachType(kEnums, [](auto* type) { RegisterFromString(type); });
  ForEachType(kEnums, [](auto* type) { RegisterInsertion(type); });
  return true;
}();

}  // namespace
}  // namespace kiv::iface::printqualitysettings::bench
