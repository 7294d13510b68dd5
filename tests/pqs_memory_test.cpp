// What pqs holds while it decodes or encodes a large text, counted by
// replacing the global operator new and delete in this executable: at most
// about the text's bytes twice (as input and decoded, or as read and in the
// byte stream), plus a constant, whatever the text holds and however the
// message arrives; and no more than a block for a text that a message only
// claims. Not run where modules have allocators of their own (Windows
// DLLs), as the counts would miss the library's.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include "pqs/pqs.h"

namespace {

std::atomic<std::size_t> live_bytes{0};
std::atomic<std::size_t> peak_bytes{0};
// An allocation that would hold more than this fails, so that a run past
// its bound ends with std::bad_alloc rather than taking the machine's memory.
std::atomic<std::size_t> live_limit{static_cast<std::size_t>(-1)};

// Each block begins with its size, in a header that keeps the block's
// alignment.
struct alignas(std::max_align_t) Header {
  std::size_t size;
};

void* Allocate(std::size_t size) noexcept {
  if (size >
      live_limit.load() - std::min(live_limit.load(), live_bytes.load())) {
    return nullptr;
  }
  void* const block = std::malloc(sizeof(Header) + size);
  if (block == nullptr) return nullptr;
  new (block) Header{size};
  const std::size_t now = live_bytes += size;
  std::size_t peak = peak_bytes.load();
  while (now > peak && !peak_bytes.compare_exchange_weak(peak, now)) {
  }
  return static_cast<Header*>(block) + 1;
}

void Free(void* pointer) noexcept {
  if (pointer == nullptr) return;
  Header* const header = static_cast<Header*>(pointer) - 1;
  live_bytes -= header->size;
  std::free(header);
}

}  // namespace

void* operator new(std::size_t size) {
  void* const block = Allocate(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void operator delete(void* pointer) noexcept { Free(pointer); }
void operator delete[](void* pointer) noexcept { Free(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Free(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Free(pointer); }

namespace {

using kiv::iface::printqualitysettings::tools::kExitBadInput;
using kiv::iface::printqualitysettings::tools::kExitOk;
using kiv::iface::printqualitysettings::tools::RunPqs;

// Input made a block at a time as it is read: `head`, `count` times
// `unit`, then `tail`.
class MadeInput : public std::streambuf {
 public:
  MadeInput(std::string head, std::string unit, std::size_t count,
            std::string tail)
      : head_(std::move(head)),
        tail_(std::move(tail)),
        left_(count),
        count_(count) {
    for (int i = 0; i < 4096; ++i) units_ += unit;
    unit_size_ = unit.size();
    block_ = head_;
    setg(&block_[0], &block_[0], &block_[0] + block_.size());
  }

  // How many units have been handed out so far.
  std::size_t units_made() const { return count_ - left_; }

 protected:
  int_type underflow() override {
    if (left_ > 0) {
      const std::size_t units = std::min<std::size_t>(left_, 4096);
      left_ -= units;
      block_.assign(units_, 0, units * unit_size_);
    } else if (!tail_.empty()) {
      block_ = std::move(tail_);
      tail_.clear();
    } else {
      return traits_type::eof();
    }
    setg(&block_[0], &block_[0], &block_[0] + block_.size());
    return traits_type::to_int_type(block_[0]);
  }

 private:
  std::string head_;
  std::string tail_;
  std::string units_;  // 4096 units, one block of them
  std::size_t unit_size_ = 0;
  std::size_t left_;
  std::size_t count_;
  std::string block_;
};

// The wire form of a text's length, raw or as hex pairs with a space
// after each.
std::string LengthField(std::uint32_t length, bool hex) {
  std::string field;
  for (int i = 0; i < 4; ++i) {
    const auto byte = static_cast<unsigned char>(length >> (8 * i) & 0xFF);
    if (hex) {
      const char* const digits = "0123456789ABCDEF";
      field += digits[byte >> 4];
      field += digits[byte & 0xF];
      field += ' ';
    } else {
      field += static_cast<char>(byte);
    }
  }
  return field;
}

// Counts what is written to it and keeps nothing.
class CountingSink : public std::streambuf {
 public:
  std::size_t count() const { return count_; }

 protected:
  std::streamsize xsputn(const char*, std::streamsize size) override {
    count_ += static_cast<std::size_t>(size);
    return size;
  }
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) ++count_;
    return traits_type::not_eof(c);
  }

 private:
  std::size_t count_ = 0;
};

constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

// What one run of pqs did: its status and error line, how many bytes it
// wrote, and the most memory it held beyond what was held before it.
struct MeasuredRun {
  int status;
  std::string err;
  std::size_t written;
  std::size_t peak;
};

// Runs pqs with `args` on `input`, failing each allocation that would take
// what it holds past `limit` bytes.
MeasuredRun RunMeasured(const std::vector<std::string>& args,
                        std::streambuf& input, std::size_t limit = kNoLimit) {
  std::istream in(&input);
  CountingSink sink;
  std::ostream out(&sink);
  std::ostringstream err;
  const std::size_t before = live_bytes.load();
  peak_bytes = before;
  live_limit = limit == kNoLimit ? kNoLimit : before + limit;
  const int status = RunPqs(args, in, out, err);
  live_limit = kNoLimit;
  return {status, err.str(), sink.count(), peak_bytes.load() - before};
}

TEST(PqsMemoryTest, ALargeTextIsHeldAboutTwice) {
  // Large enough that one more copy of the text passes the bound, and just
  // past a power of two, where a buffer grown by doubling is twice the text.
  constexpr std::uint32_t kLength = (32u << 20) + 12345;
  constexpr std::size_t kBound = kLength * 22 / 10 + (16u << 20);
  // A message that claims a text of 2 GiB - 1 and ends after its length:
  // no room for the text is taken before its bytes arrive. Nor is a word
  // held that can be no type.
  constexpr std::uint32_t kClaimed = 0x7FFFFFFF;
  constexpr std::size_t kClaimBound = std::size_t{1} << 20;
  struct Case {
    std::string what;
    std::vector<std::string> args;
    std::string head;  // the input: head, count times unit, tail
    std::string unit;
    std::size_t count;
    std::string tail;
    int status;
    std::size_t written;  // what pqs writes, in bytes
    std::size_t bound;
  };
  const std::size_t hex_message = 3 * (std::size_t{kLength} + 4);
  const Case cases[] = {
      {"decode, 00 bytes raw",  // each byte shown as \x00
       {"decode", "-b", "string"},
       LengthField(kLength, false),
       std::string(1, '\0'),
       kLength,
       "",
       kExitOk,
       4 * std::size_t{kLength} + 3,  // and the quotes and the line end
       kBound},
      {"decode, a bytes raw",
       {"decode", "-b", "string"},
       LengthField(kLength, false),
       "a",
       kLength,
       "",
       kExitOk,
       kLength + 3,
       kBound},
      {"decode, 00 bytes as hex",
       {"decode", "string"},
       LengthField(kLength, true),
       "00 ",
       kLength,
       "",
       kExitOk,
       4 * std::size_t{kLength} + 3,
       kBound},
      {"encode --from, a text of a bytes, to hex",
       {"encode", "--from", "-"},
       "string \"",
       "a",
       kLength,
       "\"\n",
       kExitOk,
       hex_message,
       kBound},
      {"encode --from, a text of \\x00 escapes, to raw bytes",
       {"encode", "-b", "--from", "-"},
       "string \"",
       "\\x00",
       kLength,
       "\"\n",
       kExitOk,
       kLength + 4,
       kBound},
      {"encode --from, after a small value and with blanks around",
       {"encode", "--from", "-"},
       "int 5\r\n\t0:4 string  \"",
       "\\n",
       kLength,
       "\"  \r\n# end\n",
       kExitOk,
       hex_message + 12,
       kBound},
      {"encode --from, a type name as long as the text",
       {"encode", "--from", "-"},
       "",
       "x",
       kLength,
       " 5\n",
       kExitBadInput,
       0,
       kClaimBound},
      {"decode, a claimed text, raw",
       {"decode", "-b", "string"},
       LengthField(kClaimed, false),
       "",
       0,
       "",
       kExitBadInput,
       0,
       kClaimBound},
      {"decode, a claimed text, as hex",
       {"decode", "string"},
       LengthField(kClaimed, true),
       "",
       0,
       "",
       kExitBadInput,
       0,
       kClaimBound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MadeInput input(c.head, c.unit, c.count, c.tail);
    const MeasuredRun run = RunMeasured(c.args, input);
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(run.written, c.written);
    EXPECT_LE(run.peak, c.bound) << "peak of " << run.peak << " bytes";
  }
}

// A text with no closing quote fails as soon as it is longer than the
// longest text a wire form holds, 2147483647 bytes (where a std::string
// holds less, as on 32-bit platforms, its max_size()), naming its line and
// where it opened, and holds no more than a text of that length would; one
// of that length fails only at its line's end.
TEST(PqsMemoryTest, AnUnclosedTextFailsAtTheLongestTextsLength) {
  constexpr std::size_t kLongestWireText = 0x7FFFFFFF;
  const std::size_t longest =
      std::min(kLongestWireText, std::string().max_size());
  const std::size_t bound = longest / 10 * 22 + (16u << 20);
  struct Case {
    std::size_t bytes;  // of the text
    std::string err;
  };
  const Case cases[] = {
      {longest,
       "pqs: standard input, line 2 (string): the text opened at column 8 "
       "has no closing \"\n"},
      // Far more than the limit, which an unbounded reader would try to
      // hold.
      {longest * 2,
       "pqs: standard input, line 2 (string): the text opened at column 8 "
       "is longer than the " +
           std::to_string(longest) +
           (longest == kLongestWireText ? " bytes a wire text can hold\n"
                                        : " bytes a text can hold here\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bytes) + " bytes");
    MadeInput input("int 5\nstring \"", "a", c.bytes, "");
    const MeasuredRun run =
        RunMeasured({"encode", "-b", "--from", "-"}, input, bound);
    EXPECT_EQ(run.status, kExitBadInput);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.written, 0u);
    EXPECT_LE(run.peak, bound) << "peak of " << run.peak << " bytes";
  }
}

// A line that can no longer be valid fails at once, read no further than
// the block that shows it, however much more it would hold: a type word, a
// VALUE of a type but string (64 bytes at most), and input that outgrows
// the memory it is given, whose error names its line and type, or its value.
TEST(PqsMemoryTest, ALineFailsAsSoonAsItCanNoLongerBeValid) {
  // Units without end, for a 32-bit size_t too.
  constexpr std::size_t kEndless = std::numeric_limits<std::size_t>::max();
  struct Case {
    std::string head;
    std::string unit;
    std::size_t limit;  // of the memory held, bytes
    std::string err;
    std::vector<std::string> args = {"encode", "-b", "--from", "-"};
  };
  const std::string more = "\xE2\x80\xA6\" (more than 64 bytes)";
  std::string shown_nuls;
  for (int i = 0; i < 64; ++i) shown_nuls += "\\x00";
  // The longest text this platform holds (less than a wire text's on 32-bit
  // platforms), whose bytes never come.
  const auto longest_text = static_cast<std::uint32_t>(
      std::min<std::size_t>(0x7FFFFFFF, std::string().max_size()));
  const Case cases[] = {
      {"", std::string(1, '\0'), std::size_t{1} << 20,
       "pqs: standard input, line 1: unknown type \"" + shown_nuls + more +
           "; the types are"},
      {"int 5\nint ", std::string(1, '\0'), std::size_t{1} << 20,
       "pqs: standard input, line 2 (int): \"" + shown_nuls + more +
           ": a VALUE of any type but string has at most 64 bytes\n"},
      {"double 1", "0", std::size_t{1} << 20,
       "pqs: standard input, line 1 (double): \"1" + std::string(63, '0') +
           more + ": a VALUE of any type but string has at most 64 bytes\n"},
      // A text within its limit, but beyond the memory at hand.
      {"int 5\nstring \"", "a", std::size_t{8} << 20,
       "pqs: standard input, line 2 (string): out of memory\n"},
      {std::string("\x05\0\0\0", 4) + LengthField(longest_text, false),
       "a",
       std::size_t{8} << 20,
       "pqs: value 2 (string) at offset 4: out of memory\n",
       {"decode", "-b", "int,string"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.head);
    MadeInput input(c.head, c.unit, kEndless, "");
    const MeasuredRun run = RunMeasured(c.args, input, c.limit);
    EXPECT_EQ(run.status, kExitBadInput);
    EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
    // Nothing of encode's message; decode's values before the failure.
    EXPECT_EQ(run.written, c.args[0] == "decode" ? 2u : 0u);
    EXPECT_LE(input.units_made(), c.limit);
  }
}

}  // namespace
