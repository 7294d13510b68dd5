// What pqs holds while it decodes a large text, counted by replacing the
// global operator new and delete in this executable: at most the text's
// bytes once as input and once decoded, plus a constant, whatever the text
// holds and however the message arrives. Not run where modules have
// allocators of their own (Windows DLLs), as the counts would miss the
// library's.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "pqs/pqs.h"

namespace {

std::atomic<std::size_t> live_bytes{0};
std::atomic<std::size_t> peak_bytes{0};

// Each block begins with its size, in a header that keeps the block's
// alignment.
struct alignas(std::max_align_t) Header {
  std::size_t size;
};

void* Allocate(std::size_t size) noexcept {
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

using kiv::iface::printqualitysettings::tools::kExitOk;
using kiv::iface::printqualitysettings::tools::RunPqs;

// A message of one text of `length` bytes, all `fill`, made a block at a
// time as it is read: as raw bytes, or as hex pairs with a space after each.
class TextMessage : public std::streambuf {
 public:
  TextMessage(std::uint32_t length, char fill, bool hex)
      : left_(length), hex_(hex) {
    for (int i = 0; i < 4; ++i) {
      AddByte(static_cast<char>(length >> (8 * i) & 0xFF));
    }
    const std::string body(4096, fill);
    for (const char c : body) AddByte(c);
    body_.assign(block_.begin() + static_cast<std::ptrdiff_t>(head_size_),
                 block_.end());
    setg(&block_[0], &block_[0], &block_[0] + head_size_);
  }

 protected:
  int_type underflow() override {
    if (left_ == 0) return traits_type::eof();
    const std::size_t bytes = std::min<std::size_t>(left_, 4096);
    left_ -= bytes;
    block_.assign(body_, 0, bytes * (hex_ ? 3 : 1));
    setg(&block_[0], &block_[0], &block_[0] + block_.size());
    return traits_type::to_int_type(block_[0]);
  }

 private:
  void AddByte(char c) {
    if (hex_) {
      const char* const digits = "0123456789ABCDEF";
      const auto byte = static_cast<unsigned char>(c);
      block_ += digits[byte >> 4];
      block_ += digits[byte & 0xF];
      block_ += ' ';
    } else {
      block_ += c;
    }
    if (head_size_ == 0 && block_.size() == (hex_ ? 12u : 4u)) {
      head_size_ = block_.size();
    }
  }

  std::size_t left_;
  bool hex_;
  std::string block_;  // the length field, then each block of the text
  std::string body_;   // one block of the text
  std::size_t head_size_ = 0;
};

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

TEST(PqsMemoryTest, ALargeTextIsHeldOnceAsInputAndOnceDecoded) {
  // Large enough that one more copy of the text passes the bound.
  constexpr std::uint32_t kLength = 32u << 20;
  constexpr std::size_t kBound = kLength * 22 / 10 + (16u << 20);
  struct Case {
    char fill;
    bool hex;
    std::size_t shown;  // the quoted text's length
  };
  const Case cases[] = {
      {'\0', false, 4 * std::size_t{kLength}},  // each byte as \x00
      {'a', false, kLength},
      {'\0', true, 4 * std::size_t{kLength}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fill == 'a' ? "a" : "00") +
                 (c.hex ? " bytes as hex" : " bytes raw"));
    TextMessage message(kLength, c.fill, c.hex);
    std::istream in(&message);
    CountingSink sink;
    std::ostream out(&sink);
    std::ostringstream err;
    std::vector<std::string> args = {"decode", "string"};
    if (!c.hex) args.emplace_back("-b");
    const std::size_t before = live_bytes.load();
    peak_bytes = before;
    const int status = RunPqs(args, in, out, err);
    const std::size_t peak = peak_bytes.load() - before;
    EXPECT_EQ(status, kExitOk) << err.str();
    EXPECT_EQ(sink.count(), c.shown + 3);  // the quotes and the line end
    EXPECT_LE(peak, kBound)
        << "peak of " << peak << " bytes for a text of " << kLength;
  }
}

}  // namespace
