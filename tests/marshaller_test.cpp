// The wire side: the enumeration marshallers and the basic value
// marshallers, driven through the messaging runtime's real ByteStream.
//
// The stream shows the calls that a marshaller makes: a maximum size makes a
// Write fail and the failure tells how many bytes that Write carried, and a
// stream holding too few bytes makes a Read fail and tells how many bytes it
// wanted. A custom deleter records what the stream held, and how far it had
// been read, at the moment the marshaller gave back the last share. What the
// marshallers allocate is counted in allocation_test.cpp.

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

namespace pqs = kiv::iface::printqualitysettings;
namespace lumo = kiv::vintra::lumo;

namespace {

using namespace std::string_literals;

using Bytes = std::vector<std::uint8_t>;
using StreamPtr = std::shared_ptr<lumo::ByteStream>;
using HandlerPtr = std::shared_ptr<lumo::ConnectionHandler>;

// The value type that marshaller M carries.
template <typename M>
using ValueOf = decltype(M::Decode(nullptr, nullptr));

template <typename M>
constexpr bool kCarriesText = std::is_same_v<ValueOf<M>, std::string>;

constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

std::uint64_t BitsOf(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

double DoubleFromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

template <typename E>
E Held(std::int32_t number) {
  return static_cast<E>(number);
}

std::string Hex(const Bytes& bytes) {
  std::ostringstream out;
  out << std::hex << std::uppercase << std::setfill('0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0) out << ' ';
    out << std::setw(2) << static_cast<int>(bytes[i]);
  }
  return out.str();
}

template <typename T>
std::string Show(const T& value) {
  std::ostringstream out;
  if constexpr (std::is_same_v<T, std::string>) {
    const Bytes head(value.begin(), value.begin() + static_cast<std::ptrdiff_t>(
                                                        std::min<std::size_t>(
                                                            value.size(), 16)));
    out << "text of " << value.size() << " bytes [" << Hex(head)
        << (value.size() > 16 ? " ...]" : "]");
  } else if constexpr (std::is_same_v<T, double>) {
    out << value << " (bits " << std::hex << BitsOf(value) << ")";
  } else if constexpr (std::is_same_v<T, bool>) {
    out << (value ? "true" : "false");
  } else {
    out << static_cast<long long>(value);
  }
  return out.str();
}

// Equal values; a double must be the same bit pattern.
template <typename T>
::testing::AssertionResult Same(const T& expected, const T& actual) {
  bool same;
  if constexpr (std::is_same_v<T, double>) {
    same = BitsOf(expected) == BitsOf(actual);
  } else {
    same = expected == actual;
  }
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "expected " << Show(expected) << ", got " << Show(actual);
}

Bytes Contents(const lumo::ByteStream& stream) {
  return Bytes(stream.Data(), stream.Data() + stream.Size());
}

Bytes Concat(Bytes head, const std::string& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// One value and its exact bytes on the wire.
template <typename T>
struct WireCase {
  Bytes bytes;
  T value;
};

// Per marshaller: its name, the width of a fixed-width form, and a table of
// values with their bytes written out by hand.
//
// An enumeration marshaller: every enumerator of the test's own texts as its
// number, the position in its list, and values outside the list, which are
// carried unchanged.
template <typename M>
struct Wire {
  using E = ValueOf<M>;
  static constexpr const char* kName =
      pqs::internal::MarshallerOf<E>::kName.data();
  static constexpr std::uint32_t kWidth = 4;
  static std::vector<WireCase<E>> Cases() {
    std::vector<WireCase<E>> cases;
    const auto& named = printqualitysettings_test::ExpectedTexts<E>::kNamed;
    for (std::size_t i = 0; i < named.size(); ++i) {
      cases.push_back(
          {{static_cast<std::uint8_t>(i), 0x00, 0x00, 0x00}, named[i].value});
    }
    const auto count = static_cast<std::uint8_t>(named.size());
    cases.push_back({{count, 0x00, 0x00, 0x00}, Held<E>(count)});
    cases.push_back({{0x10, 0x00, 0x00, 0x00}, Held<E>(16)});
    cases.push_back({{0x02, 0x01, 0x00, 0x00}, Held<E>(258)});
    cases.push_back({{0x04, 0x03, 0x02, 0x01}, Held<E>(0x01020304)});
    cases.push_back({{0xFF, 0xFF, 0xFF, 0xFF}, Held<E>(-1)});
    cases.push_back({{0x00, 0x00, 0x00, 0x80}, Held<E>(kInt32Min)});
    cases.push_back({{0xFF, 0xFF, 0xFF, 0x7F}, Held<E>(kInt32Max)});
    return cases;
  }
};

template <>
struct Wire<pqs::BoolMarshaller> {
  static constexpr char kName[] = "BoolMarshaller";
  static constexpr std::uint32_t kWidth = 1;
  static std::vector<WireCase<bool>> Cases() {
    return {{{0x01}, true}, {{0x00}, false}};
  }
};

template <>
struct Wire<pqs::UnsignedCharMarshaller> {
  static constexpr char kName[] = "UnsignedCharMarshaller";
  static constexpr std::uint32_t kWidth = 1;
  static std::vector<WireCase<unsigned char>> Cases() {
    return {{{0x00}, 0},
            {{0x7F}, 127},
            {{0x80}, 128},
            {{0xC8}, 200},
            {{0xFF}, 255}};
  }
};

template <>
struct Wire<pqs::IntMarshaller> {
  static constexpr char kName[] = "IntMarshaller";
  static constexpr std::uint32_t kWidth = 4;
  static std::vector<WireCase<int>> Cases() {
    return {
        {{0x00, 0x00, 0x00, 0x00}, 0},
        {{0x05, 0x00, 0x00, 0x00}, 5},
        {{0x02, 0x01, 0x00, 0x00}, 258},
        {{0xFE, 0xFF, 0xFF, 0xFF}, -2},
        {{0x78, 0x56, 0x34, 0x12}, 0x12345678},
        {{0x00, 0x00, 0x00, 0x80}, kInt32Min},
        {{0xFF, 0xFF, 0xFF, 0x7F}, kInt32Max},
    };
  }
};

template <>
struct Wire<pqs::LongLongMarshaller> {
  static constexpr char kName[] = "LongLongMarshaller";
  static constexpr std::uint32_t kWidth = 8;
  static std::vector<WireCase<long long>> Cases() {
    return {
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 0},
        {{0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00}, 1LL << 32},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, -1},
        {{0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01}, 0x0123456789ABCDEF},
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80},
         std::numeric_limits<long long>::min()},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
         std::numeric_limits<long long>::max()},
    };
  }
};

template <>
struct Wire<pqs::DoubleMarshaller> {
  static constexpr char kName[] = "DoubleMarshaller";
  static constexpr std::uint32_t kWidth = 8;
  static std::vector<WireCase<double>> Cases() {
    return {
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F}, 1.0},
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, 0.0},
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80}, -0.0},
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0xC0}, -2.5},
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x7F},
         std::numeric_limits<double>::infinity()},
        {{0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0xFF},
         -std::numeric_limits<double>::infinity()},
        {{0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
         std::numeric_limits<double>::denorm_min()},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xEF, 0x7F},
         std::numeric_limits<double>::max()},
        // Not-a-number values: quiet with a payload, negative, signalling.
        {{0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE, 0xF8, 0x7F},
         DoubleFromBits(0x7FF8DEADBEEF1234)},
        {{0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0xFF},
         DoubleFromBits(0xFFF8000000000001)},
        {{0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x7F},
         DoubleFromBits(0x7FF0000000000001)},
    };
  }
};

template <>
struct Wire<pqs::StringMarshaller> {
  static constexpr char kName[] = "StringMarshaller";
  static std::vector<WireCase<std::string>> Cases() {
    const std::string long_text(300, 'x');
    return {
        {{0x00, 0x00, 0x00, 0x00}, ""},
        {{0x03, 0x00, 0x00, 0x00, 0x61, 0x62, 0x63}, "abc"},
        {{0x03, 0x00, 0x00, 0x00, 0x61, 0x00, 0x62}, "a\0b"s},
        {{0x02, 0x00, 0x00, 0x00, 0x80, 0xFF}, "\x80\xFF"},
        {{0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, "\0\0\0\0"s},
        {Concat({0x2C, 0x01, 0x00, 0x00}, long_text), long_text},
    };
  }
};

// Values for round trips beyond the table. For a fixed-width type, bit
// patterns: every value of a one-byte type; for wider ones, zero, all ones,
// each bit alone, each bit clear, alternating bits and a mixed pattern,
// which for a double give signed zeros, infinities, subnormals and NaNs with
// many payloads.
template <typename T>
std::vector<T> PatternValues() {
  std::vector<T> values;
  if constexpr (std::is_same_v<T, bool>) {
    values = {false, true};
  } else {
    std::vector<std::uint64_t> patterns;
    if constexpr (sizeof(T) == 1) {
      for (std::uint64_t byte = 0; byte <= 0xFF; ++byte)
        patterns.push_back(byte);
    } else {
      patterns = {0, ~std::uint64_t{0}, 0x5555555555555555, 0xAAAAAAAAAAAAAAAA,
                  0x0123456789ABCDEF};
      for (int bit = 0; bit < 64; ++bit) {
        patterns.push_back(std::uint64_t{1} << bit);
        patterns.push_back(~(std::uint64_t{1} << bit));
      }
    }
    for (const std::uint64_t pattern : patterns) {
      std::uint8_t bytes[8];
      for (int i = 0; i < 8; ++i) {
        bytes[i] = static_cast<std::uint8_t>(pattern >> (8 * i));
      }
      T value;
      std::memcpy(&value, bytes, sizeof value);
      values.push_back(value);
    }
  }
  return values;
}

template <typename M>
std::vector<ValueOf<M>> RoundTripValues() {
  std::vector<ValueOf<M>> values;
  for (const auto& c : Wire<M>::Cases()) values.push_back(c.value);
  if constexpr (kCarriesText<M>) {
    std::string every_byte;
    for (int i = 0; i < 1000; ++i) {
      every_byte.push_back(static_cast<char>(static_cast<unsigned char>(i)));
    }
    values.push_back("\0"s);
    values.push_back(every_byte);
    values.push_back(std::string(65539, 'q'));
  } else {
    for (const auto& value : PatternValues<ValueOf<M>>()) {
      values.push_back(value);
    }
  }
  return values;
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

template <typename... T>
using MarshallersOf = ::testing::Types<pqs::internal::MarshallerOfT<T>...>;
using AllMarshallers = printqualitysettings_test::SettingsTypes<
    MarshallersOf, bool, unsigned char, int, long long, double, std::string>;

struct MarshallerName {
  template <typename M>
  static std::string GetName(int) {
    return Wire<M>::kName;
  }
};

TYPED_TEST_SUITE(MarshallerTest, AllMarshallers, MarshallerName);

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

// Exact bytes both ways. Decoding also starts one byte into the stream,
// where the bytes are not aligned, and must stop at the value's own bytes.
TYPED_TEST(MarshallerTest, WritesAndReadsTheTabledBytes) {
  using M = TypeParam;
  for (const auto& c : Wire<M>::Cases()) {
    SCOPED_TRACE(Show(c.value));
    const auto sink = std::make_shared<lumo::ByteStream>();
    M::Encode(sink, c.value, std::make_shared<lumo::ConnectionHandler>());
    EXPECT_EQ(Hex(Contents(*sink)), Hex(c.bytes));
    EXPECT_EQ(M::SizeOf(c.value), static_cast<int>(c.bytes.size()));

    for (const std::uint32_t offset : {0u, 1u}) {
      SCOPED_TRACE(::testing::Message() << "read from offset " << offset);
      Bytes held(offset, 0xA5);
      held.insert(held.end(), c.bytes.begin(), c.bytes.end());
      held.push_back(0x5A);
      const auto source = std::make_shared<lumo::ByteStream>(held);
      source->Read(offset);
      EXPECT_TRUE(Same(c.value, M::Decode(source, nullptr)));
      EXPECT_EQ(source->ReadOffset(), offset + c.bytes.size());
    }
  }
}

// Encode makes exactly its Writes and Decode exactly its Reads: for a text
// also the Write of 0 bytes after an empty text's length, and no second Read.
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

// Values encoded one after another and carried to a new stream come back in
// order, each equal (a double bit for bit), each having added SizeOf bytes.
// The handler is empty throughout.
TYPED_TEST(MarshallerTest, RoundTripsValuesInOrder) {
  using M = TypeParam;
  const std::vector<ValueOf<M>> values = RoundTripValues<M>();
  const auto sent = std::make_shared<lumo::ByteStream>();
  const std::uint8_t misaligning_byte = 0x99;
  sent->Write(&misaligning_byte, 1);
  for (const auto& value : values) {
    const std::size_t before = sent->Size();
    M::Encode(sent, value, nullptr);
    EXPECT_EQ(sent->Size() - before, static_cast<std::size_t>(M::SizeOf(value)))
        << Show(value);
  }

  const auto received =
      std::make_shared<lumo::ByteStream>(sent->Data(), sent->Size());
  received->Read(1);
  for (const auto& value : values) {
    // ValueOf<M> named: a std::vector<bool> element is no bool.
    EXPECT_TRUE(Same<ValueOf<M>>(value, M::Decode(received, nullptr)));
  }
  EXPECT_EQ(received->Remaining(), 0u);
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

// A length field with the sign bit set is refused with std::length_error
// once its four bytes are read: no second Read. (allocation_test.cpp shows
// that nothing is allocated for it.)
TEST(StringMarshallerTest, NegativeLengthIsRefusedBeforeTheSecondRead) {
  const Bytes cases[] = {
      {0xFF, 0xFF, 0xFF, 0xFF},
      {0x00, 0x00, 0x00, 0x80},
      {0xFE, 0xFF, 0xFF, 0xFF, 0x61, 0x62},
      Concat({0x00, 0x00, 0x00, 0x80}, std::string(64, 'z')),
  };
  for (const Bytes& bytes : cases) {
    SCOPED_TRACE(Hex(bytes));
    const auto stream = std::make_shared<lumo::ByteStream>(bytes);
    const auto handler = std::make_shared<lumo::ConnectionHandler>();
    try {
      pqs::StringMarshaller::Decode(stream, handler);
      ADD_FAILURE() << "Decode did not throw";
    } catch (const std::length_error& e) {
      EXPECT_TRUE(typeid(e) == typeid(std::length_error)) << typeid(e).name();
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
  const Case cases[] = {
      {{0xFF, 0xFF, 0xFF, 0x7F, 0x61, 0x62, 0x63}, 2147483647u, 3},
      {{0x00, 0x00, 0x00, 0x01}, 16777216u, 0},
      {Concat({0x00, 0x00, 0x10, 0x00}, std::string(1000, 'y')), 1048576u,
       1000},
  };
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
