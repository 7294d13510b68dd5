// The marshallers, each beside the bare byte stream calls it is made of:
//   <Marshaller>::Encode/ours, ::Decode/ours  against /bare: the same
//       ByteStream::Write or Read of the same bytes, in a function that takes
//       the same shared_ptr arguments by value (the limit)
//   SettingsMessage/ours  against /hand_written: a message of one value of
//       each setting and four basic values, encoded and then decoded, against
//       the same sequence of Write and Read calls written out by hand
// Each iteration fills a fresh byte stream with kBatch values or empties one
// that holds kBatch values, the same stream work on both sides; the counter
// "batch" tells bench/ratios.py how many operations an iteration holds.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "bench_support.h"
#include "internal/basic_marshallers.h"
#include "internal/enum_table.h"
#include "internal/marshaller_of.h"
#include "kiv/vintra/lumo/byte_stream.h"
#include "kiv/vintra/lumo/connection_handler.h"
#include "printqualitysettings/printqualitysettings.h"

namespace kiv::iface::printqualitysettings::bench {
namespace {

using kiv::vintra::lumo::ByteStream;
using kiv::vintra::lumo::ConnectionHandler;

// The references copy each object's bytes straight to and from the stream, which matches the
// marshallers' bytes only where the least significant byte comes first. On a big-endian host the
// int 1 would go out as 00 00 00 01 instead of 01 00 00 00, and the two sides would no longer do
// the same work.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the bare references write values as they lie in memory");

// Equal to the sample size because MeasureEncode writes each sample once and MeasureDecode reads
// exactly this many values back. A larger number here would read past the end of the wire data,
// and any other number would make the "batch" counter wrong for encoding.
constexpr std::size_t kBatch = kSampleSize;

template <typename T>
using MarshallerOf = internal::MarshallerOf<T>;

// The bare calls: the wire form of a fixed-width value on a little-endian
// host is the value as it lies in memory; a text is its 32-bit length and
// its bytes, and an empty text has no second Read.
template <typename T>
PRINTQUALITYSETTINGS_BENCH_NOINLINE void BareEncode(
    std::shared_ptr<ByteStream> stream, T value,
    std::shared_ptr<ConnectionHandler>) {
  if constexpr (std::is_same_v<T, std::string>) {
    // The length goes first, as four bytes, so that BareDecode knows how much to read: "abc"
    // becomes 03 00 00 00 61 62 63, seven bytes. An empty text still makes the second Write, with
    // a length of zero.
    const auto length = static_cast<std::int32_t>(value.size());
    stream->Write(&length, sizeof(length));
    stream->Write(value.data(), static_cast<std::uint32_t>(length));
  } else {
    stream->Write(&value, sizeof(value));
  }
}

template <typename T>
PRINTQUALITYSETTINGS_BENCH_NOINLINE T BareDecode(
    std::shared_ptr<ByteStream> stream, std::shared_ptr<ConnectionHandler>) {
  if constexpr (std::is_same_v<T, std::string>) {
    std::int32_t length;
    std::memcpy(&length, stream->Read(sizeof(length)), sizeof(length));
    if (length == 0) return std::string();
    const std::uint8_t* bytes =
        stream->Read(static_cast<std::uint32_t>(length));
    // Builds the result from a copy of the bytes, so the text does not depend on the stream's
    // buffer after the call.
    return std::string(reinterpret_cast<const char*>(bytes),
                       static_cast<std::size_t>(length));
  } else {
    T value;
    // Copied with memcpy rather than read through a cast pointer, because a value may start at any
    // offset in a stream and need not be aligned for T.
    std::memcpy(&value, stream->Read(sizeof(value)), sizeof(value));
    return value;
  }
}

// The total that MeasureEncode reserves up front, so that growing the buffer step by step does not
// blur the cost of the calls being compared.
template <typename T>
std::size_t WireSize(const std::vector<T>& values) {
  std::size_t size = 0;
  for (const T& value : values) {
    size += static_cast<std::size_t>(MarshallerOf<T>::type::SizeOf(value));
  }
  return size;
}

// Samples, size and handler are made once, before timing. Creating and reserving the stream is
// timed, but it is the same for both sides and spread over the whole batch.
template <typename T, typename Encode>
void MeasureEncode(benchmark::State& state, Encode encode) {
  const std::vector<T> values = Samples<T>();
  const std::size_t size = WireSize(values);
  const auto handler = std::make_shared<ConnectionHandler>();
  for (auto _ : state) {
    auto stream = std::make_shared<ByteStream>();
    stream->Reserve(size);
    for (const T& value : values) encode(stream, value, handler);
    // Makes the written buffer count as used, so that the compiler cannot drop the writes as
    // having no effect.
    benchmark::DoNotOptimize(stream->Data());
  }
  // The reported time is for one iteration, which is 1024 calls: 10240 ns per iteration means 10
  // ns per Encode.
  state.counters["batch"] = static_cast<double>(kBatch);
}

// The wire bytes come from the library's Encode whichever decoder is measured, so both sides read
// identical input, and BareDecode has to understand the marshallers' layout.
template <typename T, typename Decode>
void MeasureDecode(benchmark::State& state, Decode decode) {
  const auto handler = std::make_shared<ConnectionHandler>();
  const auto wire = std::make_shared<ByteStream>();
  for (const T& value : Samples<T>()) {
    MarshallerOf<T>::type::Encode(wire, value, handler);
  }
  for (auto _ : state) {
    // Decoding uses a stream up, so each iteration starts from a new one over the same wire bytes.
    auto stream = std::make_shared<ByteStream>(wire->Data(), wire->Size());
    for (std::size_t i = 0; i < kBatch; ++i) {
      T value = decode(stream, handler);
      benchmark::DoNotOptimize(value);
    }
  }
  state.counters["batch"] = static_cast<double>(kBatch);
}

// The pointer only carries the type T; it is null and must not be dereferenced. The lambdas take
// the shared pointers by reference, so the wrapper adds no share-count traffic of its own to what
// the measured call does.
template <typename T>
void RegisterMarshaller(T*) {
  using Marshaller = typename MarshallerOf<T>::type;
  const std::string encode = std::string(MarshallerOf<T>::kName) + "::Encode";
  const std::string decode = std::string(MarshallerOf<T>::kName) + "::Decode";
  Register(encode, "ours", [](benchmark::State& state) {
    MeasureEncode<T>(
        state, [](const std::shared_ptr<ByteStream>& stream, const T& value,
                  const std::shared_ptr<ConnectionHandler>& handler) {
          Marshaller::Encode(stream, value, handler);
        });
  });
  Register(encode, "bare", [](benchmark::State& state) {
    MeasureEncode<T>(
        state, [](const std::shared_ptr<ByteStream>& stream, const T& value,
                  const std::shared_ptr<ConnectionHandler>& handler) {
          BareEncode<T>(stream, value, handler);
        });
  });
  Register(decode, "ours", [](benchmark::State& state) {
    MeasureDecode<T>(state,
                     [](const std::shared_ptr<ByteStream>& stream,
                        const std::shared_ptr<ConnectionHandler>& handler) {
                       return Marshaller::Decode(stream, handler);
                     });
  });
  Register(decode, "bare", [](benchmark::State& state) {
    MeasureDecode<T>(state,
                     [](const std::shared_ptr<ByteStream>& stream,
                        const std::shared_ptr<ConnectionHandler>& handler) {
                       return BareDecode<T>(stream, handler);
                     });
  });
}

// One message of print-quality settings: one value of each settings type,
// in the list's order, then a few basic values.
struct Settings {
  internal::AllEnums settings;
  int copies;
  double ink_limit;
  bool proof;
  std::string output_profile;
};

// Within the generic lambdas below, decltype(value) is a reference, and const when encoding.
// MarshallerOf and static_cast need the plain enumeration type.
template <typename T>
using Decayed = std::remove_cv_t<std::remove_reference_t<T>>;

// The comma fold runs left to right, so the settings go out in tuple order, followed by the four
// basic values. The fields carry no tags: DecodeWithMarshallers must read in exactly this order,
// and a field added to one must be added to the other at the same place.
void EncodeWithMarshallers(const std::shared_ptr<ByteStream>& stream,
                           const Settings& settings,
                           const std::shared_ptr<ConnectionHandler>& handler) {
  std::apply(
      [&](const auto&... value) {
        (MarshallerOf<Decayed<decltype(value)>>::type::Encode(stream, value,
                                                              handler),
         ...);
      },
      settings.settings);
  IntMarshaller::Encode(stream, settings.copies, handler);
  DoubleMarshaller::Encode(stream, settings.ink_limit, handler);
  BoolMarshaller::Encode(stream, settings.proof, handler);
  StringMarshaller::Encode(stream, settings.output_profile, handler);
}

Settings DecodeWithMarshallers(
    const std::shared_ptr<ByteStream>& stream,
    const std::shared_ptr<ConnectionHandler>& handler) {
  Settings settings;
  std::apply(
      [&](auto&... value) {
        ((value = MarshallerOf<Decayed<decltype(value)>>::type::Decode(
              stream, handler)),
         ...);
      },
      settings.settings);
  settings.copies = IntMarshaller::Decode(stream, handler);
  settings.ink_limit = DoubleMarshaller::Decode(stream, handler);
  settings.proof = BoolMarshaller::Decode(stream, handler);
  settings.output_profile = StringMarshaller::Decode(stream, handler);
  return settings;
}

// Fits only types whose bytes are their whole value. A std::string passed here would write the
// string object itself, not its text, which is why EncodeByHand handles the text separately.
template <typename T>
void WriteByHand(ByteStream& stream, const T& value) {
  stream.Write(&value, sizeof(value));
}

template <typename T>
T ReadByHand(ByteStream& stream) {
  T value;
  std::memcpy(&value, stream.Read(sizeof(value)), sizeof(value));
  return value;
}

// Takes the stream by plain reference and no handler, so this side pays for no shared pointer
// copies. Its field order must match both DecodeByHand and EncodeWithMarshallers for the
// comparison to hold.
void EncodeByHand(ByteStream& stream, const Settings& settings) {
  std::apply([&](const auto&... value) { (WriteByHand(stream, value), ...); },
             settings.settings);
  WriteByHand(stream, settings.copies);
  WriteByHand(stream, settings.ink_limit);
  WriteByHand(stream, settings.proof);
  // The cast fixes the length at four bytes, which is what DecodeByHand reads; size() itself is
  // wider on a 64-bit host and would shift everything after it.
  WriteByHand(stream,
              static_cast<std::int32_t>(settings.output_profile.size()));
  stream.Write(settings.output_profile.data(),
               static_cast<std::uint32_t>(settings.output_profile.size()));
}

Settings DecodeByHand(ByteStream& stream) {
  Settings settings;
  std::apply(
      [&](auto&... value) {
        ((value = ReadByHand<Decayed<decltype(value)>>(stream)), ...);
      },
      settings.settings);
  settings.copies = ReadByHand<int>(stream);
  settings.ink_limit = ReadByHand<double>(stream);
  settings.proof = ReadByHand<bool>(stream);
  const auto length = ReadByHand<std::int32_t>(stream);
  // With a length of zero there is no second Read, and output_profile stays the empty string it
  // was constructed as.
  if (length > 0) {
    const std::uint8_t* bytes = stream.Read(static_cast<std::uint32_t>(length));
    settings.output_profile.assign(reinterpret_cast<const char*>(bytes),
                                   static_cast<std::size_t>(length));
  }
  return settings;
}

constexpr std::size_t kMessages = 64;

// Messages vary by index, without randomness: message 5 has 6 copies, an ink limit of 1.25 and
// proof false, and a setting with three enumerators gets 5 % 3 = 2. The cast from an index relies
// on enumerator values running from 0 without gaps.
std::vector<Settings> SampleMessages() {
  const auto texts = Samples<std::string>();
  std::vector<Settings> messages;
  for (std::size_t i = 0; i < kMessages; ++i) {
    Settings settings{{},
                      static_cast<int>(i + 1),
                      0.25 * static_cast<double>(i),
                      i % 2 == 0,
                      "FOGRA39L"};
    // Each setting runs through its enumerators.
    std::apply(
        [i](auto&... value) {
          ((value = static_cast<Decayed<decltype(value)>>(
                i % Enumerators<Decayed<decltype(value)>>().size())),
           ...);
        },
        settings.settings);
    messages.push_back(std::move(settings));
  }
  return messages;
}

// One iteration covers both directions: round_trip encodes all the messages into the fresh stream
// and then decodes them from it, so the time per message is for an Encode and a Decode together.
template <typename RoundTrip>
void MeasureMessages(benchmark::State& state, RoundTrip round_trip) {
  const std::vector<Settings> messages = SampleMessages();
  for (auto _ : state) {
    auto stream = std::make_shared<ByteStream>();
    // Allows 64 bytes per message, 4096 in all. The basic values take 4 + 8 + 1 bytes and the text
    // 4 + 8, together 25, which leaves 39 for the settings.
    stream->Reserve(kMessages * 64);
    round_trip(stream, messages);
  }
  state.counters["batch"] = static_cast<double>(kMessages);
}

void RegisterMessage() {
  Register("SettingsMessage", "ours", [](benchmark::State& state) {
    const auto handler = std::make_shared<ConnectionHandler>();
    // Capturing the handler by reference is sound because MeasureMessages calls the lambda only
    // before it returns, while the handler is still alive.
    MeasureMessages(state, [&handler](const std::shared_ptr<ByteStream>& stream,
                                      const std::vector<Settings>& messages) {
      for (const Settings& settings : messages) {
        EncodeWithMarshallers(stream, settings, handler);
      }
      // Decodes exactly as many messages as were encoded, in the same order, since nothing in the
      // stream marks where a message ends.
      for (std::size_t i = 0; i < messages.size(); ++i) {
        Settings settings = DecodeWithMarshallers(stream, handler);
        benchmark::DoNotOptimize(settings);
      }
    });
  });
  Register("SettingsMessage", "hand_written", [](benchmark::State& state) {
    MeasureMessages(state, [](const std::shared_ptr<ByteStream>& stream,
                              const std::vector<Settings>& messages) {
      for (const Settings& settings : messages) {
        EncodeByHand(*stream, settings);
      }
      for (std::size_t i = 0; i < messages.size(); ++i) {
        Settings settings = DecodeByHand(*stream);
        benchmark::DoNotOptimize(settings);
      }
    });
  });
}

// Initialising this constant registers the measurements before main runs them. Its value is never
// read, hence maybe_unused, and the unnamed namespace keeps it apart from the constant of the same
// name in the text benchmarks.
[[maybe_unused]] const bool kRegistered = [] {
  ForEachType(static_cast<internal::AllEnums*>(nullptr),
              [](auto* type) { RegisterMarshaller(type); });
  ForEachType(static_cast<BasicTypes*>(nullptr),
              [](auto* type) { RegisterMarshaller(type); });
  RegisterMessage();
  return true;
}();

}  // namespace
}  // namespace kiv::iface::printqualitysettings::bench
