// The messaging runtime's byte stream as the marshallers rely on it: Write
// appends in order, Read hands out successive pieces and moves past them, a
// Read beyond the end fails and consumes nothing, and a bounded stream
// refuses a Write past its maximum and adds nothing.

#include "kiv/vintra/lumo/byte_stream.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace lumo = kiv::vintra::lumo;

namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::AllOf;
using ::testing::HasSubstr;

// Copies from Data() over the full Size(), so the result covers bytes already read as well as
// those still to come; the read offset plays no part.
Bytes Contents(const lumo::ByteStream& stream) {
  return Bytes(stream.Data(), stream.Data() + stream.Size());
}

// Copies the bytes at once, so no pointer from Read has to outlive a later Write. At least `size`
// bytes must be readable at `at`.
Bytes Piece(const std::uint8_t* at, std::size_t size) {
  return Bytes(at, at + size);
}

// A handler for std::exception must catch both failures; the tests below narrow the bases to
// std::out_of_range and std::length_error.
static_assert(std::is_base_of_v<std::exception, lumo::ByteStreamUnderflow>);
static_assert(std::is_base_of_v<std::exception, lumo::ByteStreamOverflow>);

TEST(ByteStreamTest, StartsEmptyAndUnbounded) {
  const lumo::ByteStream stream;
  EXPECT_EQ(stream.Size(), 0u);
  EXPECT_EQ(stream.ReadOffset(), 0u);
  EXPECT_EQ(stream.Remaining(), 0u);
  EXPECT_EQ(stream.MaxSize(), lumo::ByteStream::kUnbounded);
}

// Calls that move no bytes and calls that throw count too: each side makes one ordinary call, one
// of size 0 and one refused, hence 3 and 3. Counting only after a successful bounds check would
// give 2.
TEST(ByteStreamTest, CountsEveryCallOfWriteAndRead) {
  lumo::ByteStream stream;
  const std::uint8_t byte = 0x42;
  stream.Write(&byte, 1);
  stream.Write(nullptr, 0);
  stream.SetMaxSize(1);
  EXPECT_THROW(stream.Write(&byte, 1), lumo::ByteStreamOverflow);
  stream.Read(0);
  stream.Read(1);
  EXPECT_THROW(stream.Read(1), lumo::ByteStreamUnderflow);
  EXPECT_EQ(stream.WriteCalls(), 3u);
  EXPECT_EQ(stream.ReadCalls(), 3u);
}

TEST(ByteStreamTest, WritesAppendInOrderAndWriteOfZeroAddsNothing) {
  lumo::ByteStream stream;
  const std::uint8_t first[] = {0x01, 0x02};
  const std::uint8_t second[] = {0x03, 0x00, 0xFF};
  stream.Write(first, 2);
  // A null pointer is valid as long as the size is 0.
  stream.Write(nullptr, 0);
  stream.Write(second, 3);
  stream.Write(second, 0);
  EXPECT_EQ(Contents(stream), (Bytes{0x01, 0x02, 0x03, 0x00, 0xFF}));
  EXPECT_EQ(stream.ReadOffset(), 0u);
  EXPECT_EQ(stream.Remaining(), 5u);
}

TEST(ByteStreamTest, WriteCopiesTheCallersBytes) {
  lumo::ByteStream stream;
  std::uint8_t bytes[] = {0x61, 0x62};
  stream.Write(bytes, 2);
  // Changed after the Write, so a stream that kept the pointer would now show 0x00 first.
  bytes[0] = 0x00;
  EXPECT_EQ(Contents(stream), (Bytes{0x61, 0x62}));
}

TEST(ByteStreamTest, ManySmallWritesKeepEveryByte) {
  lumo::ByteStream stream;
  Bytes expected;
  for (int i = 0; i < 100000; ++i) {
    // The cast keeps the value modulo 256: i = 37 gives 259, stored as 3. As 7 is odd, all 256
    // byte values occur before the pattern repeats, and neighbours always differ, so a lost or
    // swapped byte shows.
    const auto byte = static_cast<std::uint8_t>(i * 7);
    stream.Write(&byte, 1);
    expected.push_back(byte);
  }
  EXPECT_EQ(Contents(stream), expected);
}

TEST(ByteStreamTest, ReadsReturnSuccessivePieces) {
  lumo::ByteStream stream(Bytes{0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F});
  const std::uint8_t* first = stream.Read(2);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Piece(first, 2), (Bytes{0x0A, 0x0B}));
  EXPECT_EQ(stream.ReadOffset(), 2u);

  const std::uint8_t* none = stream.Read(0);
  EXPECT_NE(none, nullptr);
  EXPECT_EQ(stream.ReadOffset(), 2u);

  const std::uint8_t* second = stream.Read(3);
  EXPECT_EQ(Piece(second, 3), (Bytes{0x0C, 0x0D, 0x0E}));
  EXPECT_EQ(stream.ReadOffset(), 5u);
  EXPECT_EQ(stream.Remaining(), 1u);

  EXPECT_EQ(Piece(stream.Read(1), 1), (Bytes{0x0F}));
  EXPECT_EQ(stream.Remaining(), 0u);
  EXPECT_NE(stream.Read(0), nullptr);
  // Reading does not take bytes out of what a sender would hand on.
  EXPECT_EQ(stream.Size(), 6u);
}

// An empty std::vector may return null from data(), so a stream that keeps its bytes in one cannot
// simply pass that pointer on.
TEST(ByteStreamTest, ReadOfZeroOnAnEmptyStreamIsNotNull) {
  lumo::ByteStream stream;
  EXPECT_NE(stream.Read(0), nullptr);
  EXPECT_EQ(stream.ReadOffset(), 0u);
}

TEST(ByteStreamTest, ReadsFollowWritesOnTheSameStream) {
  lumo::ByteStream stream;
  const std::uint8_t bytes[] = {0x11, 0x22, 0x33};
  stream.Write(bytes, 2);
  EXPECT_EQ(Piece(stream.Read(1), 1), (Bytes{0x11}));
  stream.Write(bytes + 2, 1);
  // One Read spans two Writes: 0x22 is left from the first and 0x33 comes from the second, and
  // both must lie side by side in memory.
  EXPECT_EQ(Piece(stream.Read(2), 2), (Bytes{0x22, 0x33}));
}

TEST(ByteStreamTest, ReadPastTheEndThrowsAndConsumesNothing) {
  // `consumed_first` must not exceed the bytes held: the first Read stands outside the try block,
  // and the unsigned `left` would wrap.
  struct Case {
    Bytes held;
    std::uint32_t consumed_first;
    std::uint32_t wanted;
  };
  const Case cases[] = {
      {{}, 0, 1},
      {{0x01, 0x02, 0x03}, 0, 4},
      {{0x01, 0x02, 0x03}, 1, 7},
      {{0x01, 0x02, 0x03}, 3, 1},
      {{0x01, 0x02}, 0, std::numeric_limits<std::uint32_t>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.held.size() << " bytes held, " << c.consumed_first
                 << " read, " << c.wanted << " wanted");
    lumo::ByteStream stream(c.held);
    stream.Read(c.consumed_first);
    const std::size_t left = c.held.size() - c.consumed_first;
    try {
      stream.Read(c.wanted);
      ADD_FAILURE() << "Read did not throw";
    } catch (const lumo::ByteStreamUnderflow& e) {
      EXPECT_EQ(e.wanted(), c.wanted);
      EXPECT_EQ(e.left(), left);
      // The message keeps the plural for every number. For three bytes held, one read and seven
      // wanted, it must contain "7 bytes" and "2 bytes left".
      EXPECT_THAT(e.what(),
                  AllOf(HasSubstr(std::to_string(c.wanted) + " bytes"),
                        HasSubstr(std::to_string(left) + " bytes left")));
    }
    EXPECT_EQ(stream.ReadOffset(), c.consumed_first);
    EXPECT_EQ(stream.Remaining(), left);
    // Still usable: what was left can be read.
    const std::uint8_t* rest = stream.Read(static_cast<std::uint32_t>(left));
    EXPECT_EQ(
        Piece(rest, left),
        Bytes(c.held.begin() + static_cast<std::ptrdiff_t>(c.consumed_first),
              c.held.end()));
  }
}

TEST(ByteStreamTest, UnderflowIsAStandardException) {
  lumo::ByteStream stream;
  EXPECT_THROW(stream.Read(1), std::out_of_range);
  EXPECT_THROW(stream.Read(1), std::exception);
}

TEST(ByteStreamTest, WritePastTheMaximumThrowsAndAddsNothing) {
  lumo::ByteStream stream;
  stream.SetMaxSize(4);
  EXPECT_EQ(stream.MaxSize(), 4u);
  const std::uint8_t bytes[] = {0x01, 0x02, 0x03, 0x04, 0x05};
  stream.Write(bytes, 3);
  try {
    // 3 + 2 exceeds 4, and the whole Write is refused; the one byte that would still fit is not
    // added.
    stream.Write(bytes, 2);
    ADD_FAILURE() << "Write did not throw";
  } catch (const lumo::ByteStreamOverflow& e) {
    EXPECT_EQ(e.adding(), 2u);
    EXPECT_EQ(e.size(), 3u);
    EXPECT_EQ(e.max_size(), 4u);
    EXPECT_THAT(e.what(), HasSubstr("2 bytes"));
  }
  EXPECT_EQ(Contents(stream), (Bytes{0x01, 0x02, 0x03}));

  // An exact fit is allowed; then only a Write of 0 succeeds.
  stream.Write(bytes + 4, 1);
  EXPECT_EQ(Contents(stream), (Bytes{0x01, 0x02, 0x03, 0x05}));
  stream.Write(bytes, 0);
  EXPECT_THROW(stream.Write(bytes, 1), lumo::ByteStreamOverflow);
  // `bytes` holds only five bytes, so the size must be refused before anything is copied. The sum
  // needs more than 32 bits: 4 + 4294967295 would wrap to 3 and seem to fit under 4.
  EXPECT_THROW(stream.Write(bytes, std::numeric_limits<std::uint32_t>::max()),
               lumo::ByteStreamOverflow);
  EXPECT_EQ(stream.Size(), 4u);

  stream.SetMaxSize(lumo::ByteStream::kUnbounded);
  stream.Write(bytes, 1);
  EXPECT_EQ(stream.Size(), 5u);
}

TEST(ByteStreamTest, MaximumBelowTheSizeStopsWritesOnly) {
  lumo::ByteStream stream(Bytes{0x01, 0x02, 0x03});
  stream.SetMaxSize(1);
  const std::uint8_t byte = 0x04;
  // The room left cannot be taken as maximum minus size without a check: 1 - 3 wraps to a huge
  // unsigned number and would let the byte in.
  EXPECT_THROW(stream.Write(&byte, 1), std::length_error);
  // Size 0 passes even though the 3 bytes held already exceed the maximum of 1, so comparing size
  // plus addition with the maximum is not enough.
  stream.Write(&byte, 0);
  EXPECT_EQ(Contents(stream), (Bytes{0x01, 0x02, 0x03}));
  EXPECT_EQ(Piece(stream.Read(3), 3), (Bytes{0x01, 0x02, 0x03}));
}

TEST(ByteStreamTest, ReceivedBytesAreCopiedAndReadFromTheStart) {
  std::uint8_t received[] = {0x61, 0x00, 0x62};
  // The zero in the middle must survive, as the length comes from the size argument and not from a
  // terminator.
  lumo::ByteStream copied(received, sizeof received);
  received[0] = 0x7A;
  EXPECT_EQ(Contents(copied), (Bytes{0x61, 0x00, 0x62}));
  EXPECT_EQ(copied.ReadOffset(), 0u);
  EXPECT_EQ(copied.Remaining(), 3u);
  EXPECT_EQ(Piece(copied.Read(3), 3), (Bytes{0x61, 0x00, 0x62}));

  lumo::ByteStream none(nullptr, 0);
  EXPECT_EQ(none.Size(), 0u);

  lumo::ByteStream moved(Bytes{0x01, 0x02});
  EXPECT_EQ(moved.Remaining(), 2u);
  // Writes go after the received bytes.
  const std::uint8_t byte = 0x03;
  moved.Write(&byte, 1);
  EXPECT_EQ(Contents(moved), (Bytes{0x01, 0x02, 0x03}));
}

}  // namespace
