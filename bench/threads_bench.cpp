// The library's calls from 1, 2, 4, ... threads at once, up to the number of
// cores, each thread on its own byte stream and texts; bench/threads.py
// prints each case's throughput relative to one thread:
//   Marshallers/shared_handler      the five enumeration marshallers' Encode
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
#include <vector>

#include "kiv/vintra/lumo/byte_stream.h"
#include "kiv/vintra/lumo/connection_handler.h"
#include "printqualitysettings/printqualitysettings.h"

namespace {

namespace lumo = kiv::vintra::lumo;
namespace pqs = kiv::iface::printqualitysettings;

// Messages of the five settings per iteration, encoded into a fresh stream
// and then decoded from it: ten calls each.
constexpr int kMessages = 200;
constexpr int kCallsPerMessage = 10;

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
    stream->Reserve(kMessages * 5 * 4);
    for (int i = 0; i < kMessages; ++i) {
      pqs::BlackpointCompensationMarshaller::Encode(
          stream, pqs::BLACKPOINTCOMPENSATION_KIV, handler);
      pqs::ImageMoireReductionMarshaller::Encode(
          stream, pqs::IMAGEMOIREREDUCTION_STRONG, handler);
      pqs::ForceBlackOverprintMarshaller::Encode(
          stream, pqs::FORCEBLACKOVERPRINT_TEXT, handler);
      pqs::OverruleEmbeddedProfileIntentMarshaller::Encode(
          stream, pqs::OVERRULEEMBEDDEDPROFILEINTENT_RENDERING_INTENT, handler);
      pqs::RenderingIntentMarshaller::Encode(
          stream, pqs::RENDERINGINTENT_ABSOLUTE, handler);
    }
    for (int i = 0; i < kMessages; ++i) {
      benchmark::DoNotOptimize(
          pqs::BlackpointCompensationMarshaller::Decode(stream, handler));
      benchmark::DoNotOptimize(
          pqs::ImageMoireReductionMarshaller::Decode(stream, handler));
      benchmark::DoNotOptimize(
          pqs::ForceBlackOverprintMarshaller::Decode(stream, handler));
      benchmark::DoNotOptimize(
          pqs::OverruleEmbeddedProfileIntentMarshaller::Decode(stream,
                                                               handler));
      benchmark::DoNotOptimize(
          pqs::RenderingIntentMarshaller::Decode(stream, handler));
    }
  }
  state.SetItemsProcessed(state.iterations() * kMessages * kCallsPerMessage);
}

// One enumerator of each type per round, five calls.
void EnumerationsToString(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(pqs::ToString(pqs::BLACKPOINTCOMPENSATION_KIV));
    benchmark::DoNotOptimize(pqs::ToString(pqs::IMAGEMOIREREDUCTION_STRONG));
    benchmark::DoNotOptimize(pqs::ToString(pqs::FORCEBLACKOVERPRINT_TEXT));
    benchmark::DoNotOptimize(
        pqs::ToString(pqs::OVERRULEEMBEDDEDPROFILEINTENT_RENDERING_INTENT));
    benchmark::DoNotOptimize(pqs::ToString(pqs::RENDERINGINTENT_ABSOLUTE));
  }
  state.SetItemsProcessed(state.iterations() * 5);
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
void EnumerationsFromString(benchmark::State& state) {
  const std::string names[] = {"BLACKPOINTCOMPENSATION_KIV",
                               "IMAGEMOIREREDUCTION_STRONG",
                               "FORCEBLACKOVERPRINT_TEXT",
                               "OVERRULEEMBEDDEDPROFILEINTENT_RENDERING_INTENT",
                               "RENDERINGINTENT_ABSOLUTE"};
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        pqs::FromString<pqs::BlackpointCompensation>(names[0]));
    benchmark::DoNotOptimize(
        pqs::FromString<pqs::ImageMoireReduction>(names[1]));
    benchmark::DoNotOptimize(
        pqs::FromString<pqs::ForceBlackOverprint>(names[2]));
    benchmark::DoNotOptimize(
        pqs::FromString<pqs::OverruleEmbeddedProfileIntent>(names[3]));
    benchmark::DoNotOptimize(pqs::FromString<pqs::RenderingIntent>(names[4]));
  }
  state.SetItemsProcessed(state.iterations() * 5);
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
  threads(benchmark::RegisterBenchmark("ToString/enumerations",
                                       EnumerationsToString));
  threads(benchmark::RegisterBenchmark("ToString/int", NumbersToString<int>));
  threads(
      benchmark::RegisterBenchmark("ToString/double", NumbersToString<double>));
  threads(benchmark::RegisterBenchmark("FromString/enumerations",
                                       EnumerationsFromString));
  return 0;
}

[[maybe_unused]] const int registered = RegisterAll();

}  // namespace
