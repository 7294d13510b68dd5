// The library's calls from 1, 2, 4, ... threads at once, up to the number of
// cores, each thread on its own byte stream and texts; bench/threads.py
// prints each case's throughput relative to one thread:
//   Marshallers/shared_handler      every enumeration marshaller's Encode
//                                   and Decode, every thread passing copies
//                                   of one ConnectionHandler pointer
//   Marshallers/handler_per_thread  the same, each thread with a handler of
//                                   its own
//   Marshallers/empty_handler       the same with an empty pointer, which
//                                   the marshallers accept and never touch
//   ToString/enumerations, ToString/int, ToString/double,
//   FromString/enumerations         the text conversions
// The marshallers take both pointers by value: each call's copy moves the
// pointer's share count up and down, and a count that all threads move is
// one cache line that every core in turn must own. Every measurement counts
// calls (items); with real time, items per second is the whole process's
// throughput.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "internal/enum_table.h"
#include "internal/marshaller_of.h"
#include "kiv/vintra/lumo/byte_stream.h"
#include "kiv/vintra/lumo/connection_handler.h"
#include "printqualitysettings/printqualitysettings.h"

namespace {

namespace lumo = kiv::vintra::lumo;
namespace pqs = kiv::iface::printqualitysettings;

// The settings types, from the library's list; only their public
// operations are called.
using Settings = pqs::internal::AllEnums;
constexpr int kSettings = static_cast<int>(std::tuple_size_v<Settings>);

// Messages of one value of each setting per iteration, encoded into a fresh
// stream and then decoded from it: an Encode and a Decode call each.
constexpr int kMessages = 200;
constexpr int kCallsPerMessage = 2 * kSettings;

// The last enumerator of E.
template <typename E>
E LastEnumerator() {
  return pqs::Enumerators<E>().back().value;
}

template <typename... E>
void EncodeEach(std::tuple<E...>*,
                const std::shared_ptr<lumo::ByteStream>& stream,
                const std::shared_ptr<lumo::ConnectionHandler>& handler) {
  (pqs::internal::MarshallerOfT<E>::Encode(stream, LastEnumerator<E>(),
                                           handler),
   ...);
}

template <typename... E>
void DecodeEach(std::tuple<E...>*,
                const std::shared_ptr<lumo::ByteStream>& stream,
                const std::shared_ptr<lumo::ConnectionHandler>& handler) {
  (benchmark::DoNotOptimize(
       pqs::internal::MarshallerOfT<E>::Decode(stream, handler)),
   ...);
}

enum class Handler { kShared, kPerThread, kEmpty };

// The one handler of Handler::kShared, made before any thread starts.
const std::shared_ptr<lumo::ConnectionHandler> shared_handler =
    std::make_shared<lumo::ConnectionHandler>();

// A handler of a thread's own whose share count has a cache line to itself,
// as a real handler's would: the runtime's handler is a large object, while
// the empty stand-in's control block would otherwise share a line with
// whatever the allocator puts beside it, another thread's data included.
struct alignas(128) PaddedHandler {
  lumo::ConnectionHandler handler;
};

std::shared_ptr<lumo::ConnectionHandler> HandlerOfItsOwn() {
  const auto padded = std::make_shared<PaddedHandler>();
  return std::shared_ptr<lumo::ConnectionHandler>(padded, &padded->handler);
}

void EncodeDecode(benchmark::State& state, Handler kind) {
  std::shared_ptr<lumo::ConnectionHandler> handler;
  if (kind == Handler::kShared) {
    handler = shared_handler;
  } else if (kind == Handler::kPerThread) {
    handler = HandlerOfItsOwn();
  }
  for (auto _ : state) {
    auto stream = std::make_shared<lumo::ByteStream>();
    stream->Reserve(kMessages * kSettings * 4);
    for (int i = 0; i < kMessages; ++i) {
      EncodeEach(static_cast<Settings*>(nullptr), stream, handler);
    }
    for (int i = 0; i < kMessages; ++i) {
      DecodeEach(static_cast<Settings*>(nullptr), stream, handler);
    }
  }
  state.SetItemsProcessed(state.iterations() * kMessages * kCallsPerMessage);
}

// One enumerator of each type per round.
template <typename... E>
void EnumerationsToString(benchmark::State& state, std::tuple<E...>*) {
  for (auto _ : state) {
    (benchmark::DoNotOptimize(pqs::ToString(LastEnumerator<E>())), ...);
  }
  state.SetItemsProcessed(state.iterations() * kSettings);
}

// Numbers of several lengths, one call each.
template <typename Number>
void NumbersToString(benchmark::State& state) {
  const std::vector<Number> numbers = {Number(7), Number(-42), Number(1234567),
                                       Number(-98765), Number(31)};
  for (auto _ : state) {
    for (const Number& number : numbers) {
      benchmark::DoNotOptimize(pqs::ToString(number));
    }
  }
  state.SetItemsProcessed(state.iterations() *
                          static_cast<std::int64_t>(numbers.size()));
}

// One name of each type per round, each thread with texts of its own.
template <typename... E>
void EnumerationsFromString(benchmark::State& state, std::tuple<E...>*) {
  const std::string names[] = {
      std::string(pqs::Enumerators<E>().back().name)...};
  for (auto _ : state) {
    const std::string* name = names;
    (benchmark::DoNotOptimize(pqs::FromString<E>(*name++)), ...);
  }
  state.SetItemsProcessed(state.iterations() * kSettings);
}

int RegisterAll() {
  const int cores =
      std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  const auto threads = [cores](benchmark::internal::Benchmark* benchmark) {
    benchmark->ThreadRange(1, cores)->UseRealTime();
  };
  threads(benchmark::RegisterBenchmark("Marshallers/shared_handler",
                                       EncodeDecode, Handler::kShared));
  threads(benchmark::RegisterBenchmark("Marshallers/handler_per_thread",
                                       EncodeDecode, Handler::kPerThread));
  threads(benchmark::RegisterBenchmark("Marshallers/empty_handler",
                                       EncodeDecode, Handler::kEmpty));
  threads(benchmark::RegisterBenchmark(
      "ToString/enumerations", [](benchmark::State& state) {
        EnumerationsToString(state, static_cast<Settings*>(nullptr));
      }));
  threads(benchmark::RegisterBenchmark("ToString/int", NumbersToString<int>));
  threads(
      benchmark::RegisterBenchmark("ToString/double", NumbersToString<double>));
  threads(benchmark::RegisterBenchmark(
      "FromString/enumerations", [](benchmark::State& state) {
        EnumerationsFromString(state, static_cast<Settings*>(nullptr));
      }));
  return 0;
}

[[maybe_unused]] const int registered = RegisterAll();

}  // namespace
