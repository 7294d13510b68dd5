// The wire side: the enumeration marshallers and the basic value
// marshallers, driven through the messaging runtime's real ByteStream.
//
// The stream shows the calls that a marshaller makes: a maximum size makes a
// Write fail and the failure tells how many bytes that Write carried, and a
// stream holding too few bytes makes a Read fail and tells how many bytes it
// wanted. A custom deleter records what the stream held, and how far it had
// been read, at the moment the marshaller gave back the last share. What the
// marshallers allocate is counted in allocation_test.cpp; their exact bytes
// and round trips, through nothing but the interface's Write and Read, are
// in wire_round_trip_test.cpp.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "internal/basic_marshallers.h"
#include "internal/marshaller_of.h"
#include "kiv/vintra/lumo/byte_stream.h"
#include "kiv/vintra/lumo/connection_handler.h"
#include "printqualitysettings/marshallers.h"
#include "support/expected_enum_texts.h"
#include "support/settings_types.h"
#include "support/wire_cases.h"

namespace pqs = kiv::iface::printqualitysettings;
namespace lumo = kiv::vintra::lumo;

namespace {

using namespace std::string_literals;

using printqualitysettings_test::Bytes;
using printqualitysettings_test::Concat;
using printqualitysettings_test::Hex;
using printqualitysettings_test::kCarriesText;
using printqualitysettings_test::kInt32Max;
using printqualitysettings_test::kInt32Min;
using printqualitysettings_test::Same;
using printqualitysettings_test::Show;
using printqualitysettings_test::ValueOf;
using printqualitysettings_test::Wire;
using StreamPtr = std::shared_ptr<lumo::ByteStream>;
using HandlerPtr = std::shared_ptr<lumo::ConnectionHandler>;

Bytes Contents(const lumo::ByteStream& stream) {
  return Bytes(stream.Data(), stream.Data() + stream.Size());
}

// The byte counts of the Write calls that Encode makes, in order: one of the
// width; for a text, the length field and then the text's bytes, the latter
// also when there are none.
template <typename M>
std::vector<std::uint32_t> ExpectedWrites(const ValueOf<M>& value) {
  if constexpr (kCarriesText<M>) {
    return {4, static_cast<std::uint32_t>(value.size())};
  } else {
    return {Wire<M>::kWidth};
  }
}

// The byte counts of the Read calls that Decode makes, in order; an empty
// text is read with one.
template <typename M>
std::vector<std::uint32_t> ExpectedReads(const ValueOf<M>& value) {
  if constexpr (kCarriesText<M>) {
    if (value.empty()) return {4};
    return {4, static_cast<std::uint32_t>(value.size())};
  } else {
    return {Wire<M>::kWidth};
  }
}

// What a stream and a handler showed when their last share was given back.
struct LastShares {
  bool stream_destroyed = false;
  bool handler_destroyed = false;
  Bytes stream_bytes;
  std::size_t stream_read_offset = 0;
};

// A stream whose destruction is recorded in `record`. Before it goes, the
// deleter overwrites its bytes, so that a decoder still using them after
// giving back its share would read EE bytes.
StreamPtr RecordedStream(LastShares* record, lumo::ByteStream stream) {
  return StreamPtr(new lumo::ByteStream(std::move(stream)),
                   [record](lumo::ByteStream* dying) {
                     record->stream_destroyed = true;
                     record->stream_bytes = Contents(*dying);
                     record->stream_read_offset = dying->ReadOffset();
                     if (dying->Size() > 0) {
                       std::memset(const_cast<std::uint8_t*>(dying->Data()),
                                   0xEE, dying->Size());
                     }
                     delete dying;
                   });
}

HandlerPtr RecordedHandler(LastShares* record) {
  return HandlerPtr(new lumo::ConnectionHandler,
                    [record](lumo::ConnectionHandler* dying) {
                      record->handler_destroyed = true;
                      delete dying;
                    });
}

template <typename M>
class MarshallerTest : public ::testing::Test {};
TYPED_TEST_SUITE(MarshallerTest, printqualitysettings_test::AllMarshallers,
                 printqualitysettings_test::MarshallerName);

// A marshaller is a plain class of its own name: no data, nothing virtual,
// no declared constructor, so a caller may make one and call the static
// members through it, as through any class.
TYPED_TEST(MarshallerTest, IsAPlainClassWithNoData) {
  using M = TypeParam;
  static_assert(std::is_class_v<M> && std::is_empty_v<M>);
  static_assert(!std::is_polymorphic_v<M>);
  static_assert(std::is_trivially_default_constructible_v<M> &&
                std::is_trivially_copyable_v<M>);
  const M marshaller;
  const auto cases = Wire<M>::Cases();
  EXPECT_EQ(marshaller.SizeOf(cases.front().value),
            static_cast<int>(cases.front().bytes.size()));
}

TYPED_TEST(MarshallerTest, MakesExactlyItsWriteAndReadCalls) {
  using M = TypeParam;
  for (const auto& c : Wire<M>::Cases()) {
    SCOPED_TRACE(Show(c.value));
    const auto stream = std::make_shared<lumo::ByteStream>();
    M::Encode(stream, c.value, nullptr);
    EXPECT_EQ(stream->WriteCalls(), ExpectedWrites<M>(c.value).size());
    EXPECT_EQ(stream->ReadCalls(), 0u);
    M::Decode(stream, nullptr);
    EXPECT_EQ(stream->ReadCalls(), ExpectedReads<M>(c.value).size());
    EXPECT_EQ(stream->WriteCalls(), ExpectedWrites<M>(c.value).size());
  }
}

// Each Write, made to fail in turn by a maximum one byte short, must carry
// exactly its expected count after exactly the bytes of the Writes before
// it. The failure reaches the caller as the stream raised it, and both
// shares have been given back.
TYPED_TEST(MarshallerTest, EachWriteCarriesItsWidthAndItsFailurePassesThrough) {
  using M = TypeParam;
  for (const auto& c : Wire<M>::Cases()) {
    SCOPED_TRACE(Show(c.value));
    std::size_t written_before = 0;
    for (const std::uint32_t width : ExpectedWrites<M>(c.value)) {
      SCOPED_TRACE(::testing::Message() << "Write of " << width);
      if (width == 0) continue;  // a Write of 0 cannot fail
      const auto stream = std::make_shared<lumo::ByteStream>();
      const auto handler = std::make_shared<lumo::ConnectionHandler>();
      stream->SetMaxSize(written_before + width - 1);
      try {
        M::Encode(stream, c.value, handler);
        ADD_FAILURE() << "Encode did not throw";
      } catch (const lumo::ByteStreamOverflow& e) {
        EXPECT_EQ(e.adding(), width);
        EXPECT_EQ(e.size(), written_before);
      }
      EXPECT_EQ(Hex(Contents(*stream)),
                Hex(Bytes(c.bytes.begin(),
                          c.bytes.begin() +
                              static_cast<std::ptrdiff_t>(written_before))));
      written_before += width;
    }
    EXPECT_EQ(written_before, c.bytes.size());
  }
}

// Each Read, made to fail in turn by a stream one byte short, must ask for
// exactly its expected count once the Reads before it have consumed theirs.
TYPED_TEST(MarshallerTest, EachReadAsksForItsWidthAndItsFailurePassesThrough) {
  using M = TypeParam;
  for (const auto& c : Wire<M>::Cases()) {
    SCOPED_TRACE(Show(c.value));
    std::size_t read_before = 0;
    for (const std::uint32_t width : ExpectedReads<M>(c.value)) {
      SCOPED_TRACE(::testing::Message() << "Read of " << width);
      const auto stream = std::make_shared<lumo::ByteStream>(
          c.bytes.data(), read_before + width - 1);
      const auto handler = std::make_shared<lumo::ConnectionHandler>();
      try {
        M::Decode(stream, handler);
        ADD_FAILURE() << "Decode did not throw";
      } catch (const lumo::ByteStreamUnderflow& e) {
        EXPECT_EQ(e.wanted(), width);
        EXPECT_EQ(e.left(), width - 1u);
      }
      EXPECT_EQ(stream->ReadOffset(), read_before);
      read_before += width;
    }
    EXPECT_EQ(read_before, c.bytes.size());
  }
}

TYPED_TEST(MarshallerTest, CopiedSharesAreAllGivenBack) {
  using M = TypeParam;
  const auto stream = std::make_shared<lumo::ByteStream>();
  const auto handler = std::make_shared<lumo::ConnectionHandler>();
  const StreamPtr callers_other_stream_share = stream;
  const HandlerPtr callers_other_handler_share = handler;
  for (const auto& c : Wire<M>::Cases()) {
    SCOPED_TRACE(Show(c.value));
    M::Encode(stream, c.value, handler);
    EXPECT_EQ(stream.use_count(), 2);
    EXPECT_EQ(handler.use_count(), 2);
    EXPECT_TRUE(Same(c.value, M::Decode(stream, handler)));
    EXPECT_EQ(stream.use_count(), 2);
    EXPECT_EQ(handler.use_count(), 2);
  }
}

// Handed the only shares, the call destroys the stream and the handler
// before the expression that made it ends: the flags are read in the same
// full expression, before the caller's temporaries would go. The stream
// holds all of the value's bytes when it dies.
TYPED_TEST(MarshallerTest, LastSharesDieInsideEncodeAfterTheBytesAreWritten) {
  using M = TypeParam;
  for (const auto& c : Wire<M>::Cases()) {
    SCOPED_TRACE(Show(c.value));
    LastShares record;
    StreamPtr stream = RecordedStream(&record, lumo::ByteStream());
    const std::weak_ptr<lumo::ByteStream> watcher = stream;
    const bool destroyed_in_call =
        (M::Encode(std::move(stream), c.value, RecordedHandler(&record)),
         record.stream_destroyed && record.handler_destroyed);
    EXPECT_TRUE(destroyed_in_call);
    EXPECT_TRUE(watcher.expired());
    EXPECT_EQ(Hex(record.stream_bytes), Hex(c.bytes));
  }
}

// Likewise for Decode: the stream dies only after its bytes were read and
// taken (or, for a text, copied), so the value survives the deleter's
// overwriting of the stream's bytes.
TYPED_TEST(MarshallerTest, LastSharesDieInsideDecodeAfterTheBytesAreTaken) {
  using M = TypeParam;
  for (const auto& c : Wire<M>::Cases()) {
    SCOPED_TRACE(Show(c.value));
    LastShares record;
    StreamPtr stream = RecordedStream(&record, lumo::ByteStream(c.bytes));
    ValueOf<M> decoded{};
    const bool destroyed_in_call =
        (static_cast<void>(
             decoded = M::Decode(std::move(stream), RecordedHandler(&record))),
         record.stream_destroyed && record.handler_destroyed);
    EXPECT_TRUE(destroyed_in_call);
    EXPECT_EQ(record.stream_read_offset, c.bytes.size());
    EXPECT_TRUE(Same(c.value, decoded));
  }
}

TYPED_TEST(MarshallerTest, LastSharesDieWhenTheStreamThrows) {
  using M = TypeParam;
  const ValueOf<M> value = Wire<M>::Cases().back().value;
  {
    LastShares record;
    lumo::ByteStream full;
    full.SetMaxSize(0);
    EXPECT_THROW(M::Encode(RecordedStream(&record, std::move(full)), value,
                           RecordedHandler(&record)),
                 lumo::ByteStreamOverflow);
    EXPECT_TRUE(record.stream_destroyed);
    EXPECT_TRUE(record.handler_destroyed);
  }
  {
    LastShares record;
    EXPECT_THROW(M::Decode(RecordedStream(&record, lumo::ByteStream()),
                           RecordedHandler(&record)),
                 lumo::ByteStreamUnderflow);
    EXPECT_TRUE(record.stream_destroyed);
    EXPECT_TRUE(record.handler_destroyed);
  }
}

// Any byte other than 00 is true, and the bool obtained is a valid one: its
// object representation is 01, and it encodes back as 01.
TEST(BoolMarshallerTest, EveryNonZeroByteDecodesAsAValidTrue) {
  for (int byte = 0; byte <= 0xFF; ++byte) {
    SCOPED_TRACE(::testing::Message() << "byte " << byte);
    const auto stream = std::make_shared<lumo::ByteStream>(
        Bytes{static_cast<std::uint8_t>(byte)});
    const bool decoded = pqs::BoolMarshaller::Decode(stream, nullptr);
    unsigned char representation;
    std::memcpy(&representation, &decoded, 1);
    EXPECT_EQ(representation, byte == 0 ? 0 : 1);
    EXPECT_EQ(decoded, byte != 0);

    const auto reencoded = std::make_shared<lumo::ByteStream>();
    pqs::BoolMarshaller::Encode(reencoded, decoded, nullptr);
    EXPECT_EQ(Hex(Contents(*reencoded)), byte == 0 ? "00" : "01");
  }
}

// Int 5, text "ab" and true, on one stream.
TEST(WireSequenceTest, MixedValuesMakeElevenBytesAndDecodeInOrder) {
  const auto stream = std::make_shared<lumo::ByteStream>();
  pqs::IntMarshaller::Encode(stream, 5, nullptr);
  pqs::StringMarshaller::Encode(stream, "ab", nullptr);
  pqs::BoolMarshaller::Encode(stream, true, nullptr);
  EXPECT_EQ(Hex(Contents(*stream)), "05 00 00 00 02 00 00 00 61 62 01");
  EXPECT_EQ(pqs::IntMarshaller::SizeOf(5) +
                pqs::StringMarshaller::SizeOf("ab") +
                pqs::BoolMarshaller::SizeOf(true),
            11);

  EXPECT_EQ(pqs::IntMarshaller::Decode(stream, nullptr), 5);
  EXPECT_EQ(pqs::StringMarshaller::Decode(stream, nullptr), "ab");
  EXPECT_TRUE(pqs::BoolMarshaller::Decode(stream, nullptr));
  EXPECT_EQ(stream->Remaining(), 0u);
}

// The enumerations and int share one four-byte form: whatever one of
// them writes, any other reads back as the same number.
struct Int32Form {
  const char* name;
  void (*encode)(const StreamPtr&, std::int32_t);
  std::int32_t (*decode)(const StreamPtr&);
};

template <typename M>
Int32Form FormOf() {
  return {Wire<M>::kName,
          [](const StreamPtr& stream, std::int32_t number) {
            M::Encode(stream, static_cast<ValueOf<M>>(number), nullptr);
          },
          [](const StreamPtr& stream) {
            return static_cast<std::int32_t>(M::Decode(stream, nullptr));
          }};
}

TEST(CrossDecodingTest, EnumerationsAndIntReadEachOthersBytes) {
  const std::vector<Int32Form> forms = std::apply(
      [](auto... type) {
        return std::vector<Int32Form>{
            FormOf<pqs::internal::MarshallerOfT<decltype(type)>>()...,
            FormOf<pqs::IntMarshaller>()};
      },
      printqualitysettings_test::SettingsTypes<std::tuple>{});
  const std::int32_t numbers[] = {0, 1, 2, 3, 16, -1, kInt32Min, kInt32Max};
  for (const Int32Form& writer : forms) {
    for (const Int32Form& reader : forms) {
      for (const std::int32_t number : numbers) {
        SCOPED_TRACE(::testing::Message()
                     << writer.name << " -> " << reader.name << ": " << number);
        const auto stream = std::make_shared<lumo::ByteStream>();
        writer.encode(stream, number);
        EXPECT_EQ(reader.decode(stream), number);
        EXPECT_EQ(stream->Remaining(), 0u);
      }
    }
  }

  const auto relative = std::make_shared<lumo::ByteStream>();
  pqs::RenderingIntentMarshaller::Encode(
      relative, pqs::RENDERINGINTENT_RELATIVE, nullptr);
  EXPECT_EQ(pqs::ImageMoireReductionMarshaller::Decode(relative, nullptr),
            pqs::IMAGEMOIREREDUCTION_NORMAL);

  const auto three = std::make_shared<lumo::ByteStream>();
  pqs::IntMarshaller::Encode(three, 3, nullptr);
  EXPECT_EQ(pqs::RenderingIntentMarshaller::Decode(three, nullptr),
            pqs::RENDERINGINTENT_ABSOLUTE);
}

// The longest length field that a std::string of this platform can hold
// (on 32-bit platforms less than a wire text can be), and its wire form.
bool EveryWireLengthFitsAText() {
  return std::string().max_size() >= static_cast<std::size_t>(kInt32Max);
}
Bytes LengthBeyondTheLongestText() {
  return {0xFF, 0xFF, 0xFF, 0x7F, 0x61, 0x62, 0x63};
}

// A length field with the sign bit set, or one beyond what a std::string
// can hold, is refused with std::length_error once its four bytes are read:
// no second Read. (allocation_test.cpp shows that nothing is allocated for
// it.)
TEST(StringMarshallerTest, LengthsNoTextCanHoldAreRefusedBeforeTheSecondRead) {
  std::vector<Bytes> cases = {
      {0xFF, 0xFF, 0xFF, 0xFF},
      {0x00, 0x00, 0x00, 0x80},
      {0xFE, 0xFF, 0xFF, 0xFF, 0x61, 0x62},
      Concat({0x00, 0x00, 0x00, 0x80}, std::string(64, 'z')),
  };
  if (!EveryWireLengthFitsAText()) {
    cases.push_back(LengthBeyondTheLongestText());
    const auto beyond =
        static_cast<std::uint32_t>(std::string().max_size()) + 1;
    cases.push_back({static_cast<std::uint8_t>(beyond),
                     static_cast<std::uint8_t>(beyond >> 8),
                     static_cast<std::uint8_t>(beyond >> 16),
                     static_cast<std::uint8_t>(beyond >> 24), 0x61});
  }
  for (const Bytes& bytes : cases) {
    SCOPED_TRACE(Hex(bytes));
    const auto stream = std::make_shared<lumo::ByteStream>(bytes);
    const auto handler = std::make_shared<lumo::ConnectionHandler>();
    try {
      pqs::StringMarshaller::Decode(stream, handler);
      ADD_FAILURE() << "Decode did not throw";
    } catch (const std::length_error& e) {
      EXPECT_TRUE(typeid(e) == typeid(std::length_error)) << typeid(e).name();
      EXPECT_NE(std::string(e.what()).find(" on the wire"), std::string::npos)
          << e.what();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "threw " << typeid(e).name() << ": " << e.what();
    }
    EXPECT_EQ(stream->ReadOffset(), 4u);
  }
}

// A length larger than what follows fails in the second Read (before any
// storage is allocated for the text: allocation_test.cpp).
TEST(StringMarshallerTest, LengthBeyondTheBytesFailsBeforeAllocating) {
  struct Case {
    Bytes bytes;
    std::uint32_t wanted;
    std::size_t left;
  };
  std::vector<Case> cases = {
      {{0x00, 0x00, 0x00, 0x01}, 16777216u, 0},
      {Concat({0x00, 0x00, 0x10, 0x00}, std::string(1000, 'y')), 1048576u,
       1000},
  };
  // Else refused before the Read (above); the longest text a std::string
  // holds is still read.
  if (EveryWireLengthFitsAText()) {
    cases.push_back({LengthBeyondTheLongestText(), 2147483647u, 3});
  } else {
    const auto longest = static_cast<std::uint32_t>(std::string().max_size());
    cases.push_back({{static_cast<std::uint8_t>(longest),
                      static_cast<std::uint8_t>(longest >> 8),
                      static_cast<std::uint8_t>(longest >> 16),
                      static_cast<std::uint8_t>(longest >> 24), 0x61},
                     longest,
                     1});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(Hex(Bytes(c.bytes.begin(), c.bytes.begin() + 4)));
    const auto stream = std::make_shared<lumo::ByteStream>(c.bytes);
    try {
      pqs::StringMarshaller::Decode(stream, nullptr);
      ADD_FAILURE() << "Decode did not throw";
    } catch (const lumo::ByteStreamUnderflow& e) {
      EXPECT_EQ(e.wanted(), c.wanted);
      EXPECT_EQ(e.left(), c.left);
    }
    EXPECT_EQ(stream->ReadOffset(), 4u);
    EXPECT_EQ(stream.use_count(), 1);
  }
}

// The length field is a signed 32-bit count and SizeOf answers with an int:
// a text of 2^31 bytes or more cannot be encoded and is refused before any
// Write, and SizeOf refuses what it cannot count rather than wrapping. This
// needs texts of 2 GiB, made one at a time and handed over by move; the test
// is skipped when the memory cannot be had.
TEST(StringMarshallerLimitsTest, TextsBeyondTheLengthFieldAreRefused) {
  const auto text_of = [](std::size_t size) -> std::optional<std::string> {
    try {
      return std::string(size, 'x');
    } catch (const std::bad_alloc&) {
      return std::nullopt;
    }
  };
  constexpr std::size_t k2GiB = std::size_t{1} << 31;
  if (std::string().max_size() < k2GiB) {
    GTEST_SKIP() << "no text of 2^31 - 5 bytes here: a std::string holds at "
                    "most "
                 << std::string().max_size()
                 << " bytes, and Decode refuses a longer length field "
                    "(LengthsNoTextCanHoldAreRefusedBeforeTheSecondRead)";
  }

  {
    std::optional<std::string> text = text_of(k2GiB - 5);
    if (!text) GTEST_SKIP() << "no memory for a text of 2^31 - 5 bytes";
    EXPECT_EQ(pqs::StringMarshaller::SizeOf(std::move(*text)), kInt32Max);
  }
  {
    std::optional<std::string> text = text_of(k2GiB - 4);
    if (!text) GTEST_SKIP() << "no memory for a text of 2^31 - 4 bytes";
    EXPECT_THROW(pqs::StringMarshaller::SizeOf(std::move(*text)),
                 std::length_error);
  }
  {
    std::optional<std::string> text = text_of(k2GiB);
    if (!text) GTEST_SKIP() << "no memory for a text of 2^31 bytes";
    const auto stream = std::make_shared<lumo::ByteStream>();
    const auto handler = std::make_shared<lumo::ConnectionHandler>();
    // Should a length field slip through, the text's bytes are refused by
    // the stream instead of copied.
    stream->SetMaxSize(16);
    try {
      pqs::StringMarshaller::Encode(stream, std::move(*text), handler);
      ADD_FAILURE() << "Encode did not throw";
    } catch (const std::length_error& e) {
      EXPECT_TRUE(typeid(e) == typeid(std::length_error)) << typeid(e).name();
    }
    EXPECT_EQ(stream->Size(), 0u);
  }
}

}  // namespace
