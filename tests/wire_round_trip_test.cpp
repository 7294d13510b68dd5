// Every marshaller through nothing but the platform's interface: a
// default-constructed ByteStream, its Write and Read, and a
// default-constructed ConnectionHandler, so that these run against any
// platform, the stand-ins or the print system's own. A stream shows what was
// written to it only by being read, so each check writes four sentinel bytes
// after the marshaller's and reads them last: a marshaller that wrote or
// read a byte too many or too few gets the sentinel wrong or reads past the
// end. What the marshallers do with the calls, the shares and the stream's
// failures, seen through the stand-ins' additions, is in marshaller_test.cpp.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "internal/basic_marshallers.h"
#include "kiv/vintra/lumo/byte_stream.h"
#include "kiv/vintra/lumo/connection_handler.h"
#include "support/wire_cases.h"

namespace lumo = kiv::vintra::lumo;

namespace {

using printqualitysettings_test::Bytes;
using printqualitysettings_test::Hex;
using printqualitysettings_test::Same;
using printqualitysettings_test::Show;
using printqualitysettings_test::ValueOf;
using printqualitysettings_test::Wire;

const Bytes kSentinel = {0x5E, 0x7A, 0x11, 0xE1};
const std::uint8_t kMisaligningByte = 0xA5;

void WriteBytes(lumo::ByteStream& stream, const Bytes& bytes) {
  stream.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
}

Bytes ReadBytes(lumo::ByteStream& stream, std::size_t count) {
  const std::uint8_t* bytes = stream.Read(static_cast<std::uint32_t>(count));
  return Bytes(bytes, bytes + count);
}

template <typename M>
class WireRoundTripTest : public ::testing::Test {};
TYPED_TEST_SUITE(WireRoundTripTest, printqualitysettings_test::AllMarshallers,
                 printqualitysettings_test::MarshallerName);

// Exact bytes both ways. Decoding starts one byte into the stream, where the
// bytes are not aligned.
TYPED_TEST(WireRoundTripTest, WritesAndReadsTheTabledBytes) {
  using M = TypeParam;
  for (const auto& c : Wire<M>::Cases()) {
    SCOPED_TRACE(Show(c.value));
    const auto handler = std::make_shared<lumo::ConnectionHandler>();
    const auto sink = std::make_shared<lumo::ByteStream>();
    M::Encode(sink, c.value, handler);
    WriteBytes(*sink, kSentinel);
    EXPECT_EQ(Hex(ReadBytes(*sink, c.bytes.size())), Hex(c.bytes));
    EXPECT_EQ(Hex(ReadBytes(*sink, kSentinel.size())), Hex(kSentinel));
    EXPECT_EQ(M::SizeOf(c.value), static_cast<int>(c.bytes.size()));

    const auto source = std::make_shared<lumo::ByteStream>();
    source->Write(&kMisaligningByte, 1);
    WriteBytes(*source, c.bytes);
    WriteBytes(*source, kSentinel);
    source->Read(1);
    EXPECT_TRUE(Same(c.value, M::Decode(source, handler)));
    EXPECT_EQ(Hex(ReadBytes(*source, kSentinel.size())), Hex(kSentinel));
  }
}

// Values encoded one after another on one stream, behind a misaligning
// byte, come back in order, each equal (a double bit for bit), each having
// written SizeOf bytes. The handler is empty throughout.
TYPED_TEST(WireRoundTripTest, RoundTripsValuesInOrder) {
  using M = TypeParam;
  const std::vector<ValueOf<M>> values =
      printqualitysettings_test::RoundTripValues<M>();
  for (const auto& value : values) {
    const auto alone = std::make_shared<lumo::ByteStream>();
    M::Encode(alone, value, nullptr);
    WriteBytes(*alone, kSentinel);
    alone->Read(static_cast<std::uint32_t>(M::SizeOf(value)));
    EXPECT_EQ(Hex(ReadBytes(*alone, kSentinel.size())), Hex(kSentinel))
        << Show(value);
  }

  const auto stream = std::make_shared<lumo::ByteStream>();
  stream->Write(&kMisaligningByte, 1);
  for (const auto& value : values) M::Encode(stream, value, nullptr);
  WriteBytes(*stream, kSentinel);
  stream->Read(1);
  for (const auto& value : values) {
    // ValueOf<M> named: a std::vector<bool> element is no bool.
    EXPECT_TRUE(Same<ValueOf<M>>(value, M::Decode(stream, nullptr)));
  }
  EXPECT_EQ(Hex(ReadBytes(*stream, kSentinel.size())), Hex(kSentinel));
}

// A signalling NaN (quiet bit clear, payload 1) is written bit for bit
// from a double in memory on every architecture. Decoded, it comes back bit
// for bit too, except on 32-bit x86: there Decode returns its double in an
// x87 register, which sets the quiet bit, leaving sign and payload. The
// interface fixes that return type; pqs therefore decodes a double as its 64
// bits.
TEST(DoubleWireTest, ASignallingNanComesBackQuietOnlyThroughAnX87Return) {
  namespace pqs = kiv::iface::printqualitysettings;
  const Bytes signalling = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x7F};
  const std::uint64_t signalling_bits = 0x7FF0000000000001;
  const std::uint64_t quiet_bit = std::uint64_t{1} << 51;

  double value;
  std::memcpy(&value, &signalling_bits, sizeof value);
  const auto sink = std::make_shared<lumo::ByteStream>();
  pqs::DoubleMarshaller::Encode(sink, value, nullptr);
  EXPECT_EQ(Hex(ReadBytes(*sink, signalling.size())), Hex(signalling));

  const auto source = std::make_shared<lumo::ByteStream>();
  WriteBytes(*source, signalling);
  const double decoded = pqs::DoubleMarshaller::Decode(source, nullptr);
  const std::uint64_t expected =
      printqualitysettings_test::kDoubleReturnsPassThroughX87
          ? signalling_bits | quiet_bit
          : signalling_bits;
  EXPECT_EQ(printqualitysettings_test::BitsOf(decoded), expected)
      << (printqualitysettings_test::kDoubleReturnsPassThroughX87
              ? "x87: the quiet bit set, sign and payload kept"
              : "bit for bit");
}

}  // namespace
