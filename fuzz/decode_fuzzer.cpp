// Arbitrary bytes decoded as a sequence of values of the wire types, with
// the sequence chosen by the input. Each value decoded must stand for
// exactly the bytes it consumed: its own little-endian reading of them, its
// SizeOf, and its re-encoding, which gives back those bytes (a bool byte
// other than 00 comes back as 01). A decode that cannot succeed must fail
// with the byte stream's underflow, or with std::length_error for a negative
// text length, and hand back its shares; it never reads past the input, and
// no text is made longer than the input.
//
// Input: a line of type names separated by commas ("int,string,bool\n"),
// then the payload. Each name is a decoder's own (kDecoders), so a seed
// means the same types whatever rows are added; while fuzzing, a name of no
// decoder is passed over, and in a seed of the corpus it fails the replay.
// The payload is decoded with the named types in turn, starting over while
// bytes remain, until a decode fails. A seed named every_type_... names
// every decoder's type in kDecoders' order and holds exactly one value of
// each; else it fails the replay, so a type added to the list is added to
// such seeds too.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "fuzz_check.h"
#include "internal/basic_marshallers.h"
#include "internal/enum_table.h"
#include "internal/marshaller_of.h"
#include "kiv/vintra/lumo/byte_stream.h"
#include "kiv/vintra/lumo/connection_handler.h"
#include "printqualitysettings/marshallers.h"

namespace pqs = kiv::iface::printqualitysettings;
using kiv::vintra::lumo::ByteStream;
using kiv::vintra::lumo::ByteStreamUnderflow;
using kiv::vintra::lumo::ConnectionHandler;

namespace {

constexpr std::uint8_t kLineEnd = '\n';
constexpr std::size_t kTextLengthWidth = 4;

// One decoding run over the payload.
struct Run {
  const std::uint8_t* payload;
  std::size_t input_size;
  std::shared_ptr<ByteStream> stream;
  std::shared_ptr<ConnectionHandler> handler;
};

// `count` bytes, least significant first, as an unsigned number.
std::uint64_t LittleEndian(const std::uint8_t* bytes, std::size_t count) {
  std::uint64_t number = 0;
  for (std::size_t i = count; i-- > 0;) number = number << 8 | bytes[i];
  return number;
}

// Checks that `value` is what the `count` bytes at `bytes` stand for.
template <typename T>
void CheckValue(const char* type, const T& value, const std::uint8_t* bytes,
                std::size_t count) {
  if constexpr (std::is_same_v<T, std::string>) {
    const std::uint64_t length = LittleEndian(bytes, kTextLengthWidth);
    FUZZ_CHECK(
        count == kTextLengthWidth + value.size() && length == value.size() &&
            std::equal(value.begin(), value.end(), bytes + kTextLengthWidth,
                       [](char c, std::uint8_t b) {
                         return static_cast<std::uint8_t>(c) == b;
                       }),
        "a text of %zu bytes after its length field %llu, in %zu "
        "bytes consumed",
        value.size(), static_cast<unsigned long long>(length), count);
  } else if constexpr (std::is_same_v<T, bool>) {
    FUZZ_CHECK(count == 1 && value == (bytes[0] != 0),
               "byte %02x decodes as %s", bytes[0],
               bytes[0] != 0 ? "true" : "false");
  } else {
    std::uint64_t bits = 0;
    if constexpr (std::is_same_v<T, double>) {
      std::memcpy(&bits, &value, sizeof(value));
    } else {
      using Integer = typename std::conditional_t<std::is_enum_v<T>,
                                                  std::underlying_type<T>,
                                                  std::common_type<T>>::type;
      using Unsigned = std::make_unsigned_t<Integer>;
      bits = static_cast<Unsigned>(value);
    }
    FUZZ_CHECK(count == sizeof(T) && bits == LittleEndian(bytes, count),
               "%s: the %zu bytes consumed, least significant first, are "
               "%016llx; the value decoded is %016llx (%zu bytes)",
               type, count,
               static_cast<unsigned long long>(LittleEndian(bytes, count)),
               static_cast<unsigned long long>(bits), sizeof(T));
  }
}

// The bytes that encoding the value decoded from `consumed` writes: the same
// bytes, except that a bool byte other than 00 means true and comes back 01.
template <typename T>
std::vector<std::uint8_t> Reencoding(const std::uint8_t* consumed,
                                     std::size_t count) {
  std::vector<std::uint8_t> bytes(consumed, consumed + count);
  if constexpr (std::is_same_v<T, bool>) {
    bytes[0] = bytes[0] != 0 ? 1 : 0;
  }
  return bytes;
}

void CheckSharesGivenBack(const char* type, const Run& run) {
  FUZZ_CHECK(run.stream.use_count() == 1 && run.handler.use_count() == 1,
             "%s: Decode gives back its shares; the stream has %ld, the "
             "handler %ld",
             type, run.stream.use_count(), run.handler.use_count());
}

// Decodes one value with Marshaller and checks it, or checks why it could
// not be decoded. Returns whether a value was decoded.
template <typename Marshaller>
bool DecodeAndCheck(const char* type, Run& run) {
  using T = decltype(Marshaller::Decode(nullptr, nullptr));
  constexpr bool kIsText = std::is_same_v<T, std::string>;
  const std::size_t before = run.stream->ReadOffset();
  const std::size_t left = run.stream->Remaining();
  T value{};
  try {
    value = Marshaller::Decode(run.stream, run.handler);
  } catch (const ByteStreamUnderflow& underflow) {
    CheckSharesGivenBack(type, run);
    // The failing Read consumed nothing; only a text's length field may
    // have been read before it.
    const std::size_t read = run.stream->ReadOffset() - before;
    const bool length_read =
        kIsText && read == kTextLengthWidth &&
        underflow.wanted() == LittleEndian(run.payload + before, read);
    FUZZ_CHECK(
        underflow.left() == run.stream->Remaining() &&
            underflow.wanted() > underflow.left() &&
            ((read == 0 &&
              underflow.wanted() == (kIsText ? kTextLengthWidth : sizeof(T))) ||
             length_read),
        "%s: underflow asking %u of %zu bytes left, after reading %zu "
        "of the %zu bytes that were left",
        type, underflow.wanted(), underflow.left(), read, left);
    return false;
  } catch (const std::length_error& error) {
    CheckSharesGivenBack(type, run);
    const std::size_t read = run.stream->ReadOffset() - before;
    FUZZ_CHECK(kIsText && read == kTextLengthWidth &&
                   (run.payload[before + 3] & 0x80) != 0,
               "%s: \"%s\" only for a negative text length, after its "
               "length field; %zu bytes were read",
               type, error.what(), read);
    return false;
  } catch (const std::exception& error) {
    FUZZ_CHECK(false, "%s: unexpected exception \"%s\"", type, error.what());
  }
  CheckSharesGivenBack(type, run);

  const std::size_t count = run.stream->ReadOffset() - before;
  const std::uint8_t* consumed = run.payload + before;
  FUZZ_CHECK(count <= left, "%s: consumed %zu bytes of the %zu left", type,
             count, left);
  CheckValue<T>(type, value, consumed, count);
  if constexpr (kIsText) {
    FUZZ_CHECK(value.size() <= run.input_size,
               "a text of %zu bytes from an input of %zu", value.size(),
               run.input_size);
  }
  FUZZ_CHECK(Marshaller::SizeOf(value) >= 0 &&
                 static_cast<std::size_t>(Marshaller::SizeOf(value)) == count,
             "%s: SizeOf %d for a value of %zu bytes", type,
             Marshaller::SizeOf(value), count);

  const auto reencoded = std::make_shared<ByteStream>();
  Marshaller::Encode(reencoded, value, run.handler);
  const std::vector<std::uint8_t> expected = Reencoding<T>(consumed, count);
  FUZZ_CHECK(
      reencoded->Size() == expected.size() &&
          std::equal(expected.begin(), expected.end(), reencoded->Data()),
      "%s: re-encoding gives %zu bytes back for the %zu consumed", type,
      reencoded->Size(), count);
  return true;
}

struct Decoder {
  const char* type;
  bool (*decode_and_check)(const char* type, Run& run);
};

template <typename T>
constexpr Decoder DecoderOf(const char* type) {
  return {type, &DecodeAndCheck<pqs::internal::MarshallerOfT<T>>};
}

template <typename... E>
constexpr std::array<Decoder, sizeof...(E)> SettingsDecoders(
    std::tuple<E...>*) {
  return {DecoderOf<E>(pqs::internal::EnumTable<E>::kTypeName.data())...};
}

constexpr Decoder kBasicDecoders[] = {
    DecoderOf<bool>("bool"),     DecoderOf<unsigned char>("unsigned char"),
    DecoderOf<int>("int"),       DecoderOf<long long>("long long"),
    DecoderOf<double>("double"), DecoderOf<std::string>("string"),
};

// Every type with a wire form: the settings, then the basic types.
const std::vector<Decoder> kDecoders = [] {
  constexpr auto kSettings =
      SettingsDecoders(static_cast<pqs::internal::AllEnums*>(nullptr));
  std::vector<Decoder> decoders(kSettings.begin(), kSettings.end());
  decoders.insert(decoders.end(), std::begin(kBasicDecoders),
                  std::end(kBasicDecoders));
  return decoders;
}();

const Decoder* DecoderNamed(std::string_view name) {
  for (const Decoder& decoder : kDecoders) {
    if (name == decoder.type) return &decoder;
  }
  return nullptr;
}

// The decoders that the input's first line names, and where the payload
// begins; no decoder for an input without a line end.
std::vector<const Decoder*> NamedDecoders(const std::uint8_t* data,
                                          const std::uint8_t* end,
                                          const std::uint8_t*& payload) {
  const std::uint8_t* const line_end = std::find(data, end, kLineEnd);
  std::vector<const Decoder*> sequence;
  if (line_end == end) return sequence;
  payload = line_end + 1;
  const std::string line(data, line_end);
  for (std::size_t start = 0; start <= line.size();) {
    std::size_t comma = line.find(',', start);
    if (comma == std::string::npos) comma = line.size();
    const std::string name = line.substr(start, comma - start);
    start = comma + 1;
    const Decoder* decoder = DecoderNamed(name);
    FUZZ_CHECK(decoder != nullptr || fuzz::SeedName().empty(),
               "seed %s names the type \"%s\", which no decoder has: rename "
               "it in the seed, or give the type back its decoder",
               fuzz::SeedName().c_str(), fuzz::Escaped(name).c_str());
    if (decoder != nullptr) sequence.push_back(decoder);
  }
  return sequence;
}

// The type line of a seed that holds every type.
std::string EveryTypeLine() {
  std::string line;
  for (const Decoder& decoder : kDecoders) {
    line += (line.empty() ? "" : ",") + std::string(decoder.type);
  }
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::uint8_t* payload = data;
  const std::vector<const Decoder*> sequence =
      NamedDecoders(data, data + size, payload);
  const bool every_type = fuzz::SeedHoldsEveryType();
  if (every_type) {
    bool in_order = sequence.size() == kDecoders.size();
    for (std::size_t i = 0; in_order && i < sequence.size(); ++i) {
      in_order = sequence[i] == &kDecoders[i];
    }
    FUZZ_CHECK(in_order,
               "seed %s names %zu types, not every type in the decoders' "
               "order as its name says; its first line would be: %s",
               fuzz::SeedName().c_str(), sequence.size(),
               EveryTypeLine().c_str());
  }
  if (sequence.empty()) return 0;

  const std::uint8_t* const end = data + size;
  const auto payload_size = static_cast<std::size_t>(end - payload);
  Run run{payload, size,
          std::make_shared<ByteStream>(
              std::vector<std::uint8_t>(payload, payload + payload_size)),
          std::make_shared<ConnectionHandler>()};
  // Every value consumes at least one byte, so this ends.
  std::size_t decoded = 0;
  for (std::size_t i = 0; i < sequence.size() || run.stream->Remaining() > 0;
       ++i) {
    const Decoder& decoder = *sequence[i % sequence.size()];
    if (!decoder.decode_and_check(decoder.type, run)) break;
    ++decoded;
  }
  FUZZ_CHECK(!every_type ||
                 (decoded == sequence.size() && run.stream->Remaining() == 0),
             "seed %s does not hold exactly one value of each of its %zu "
             "types: %zu values decoded, %zu bytes left; a type added to the "
             "list needs its value in the seed, at its place",
             fuzz::SeedName().c_str(), sequence.size(), decoded,
             run.stream->Remaining());
  return 0;
}
