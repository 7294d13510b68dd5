#ifndef KIV_VINTRA_LUMO_BYTE_STREAM_H_
#define KIV_VINTRA_LUMO_BYTE_STREAM_H_

#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "kiv/vintra/lumo/export.h"

// What the library and its callers may use of the messaging runtime is the
// interface: ByteStream's default constructor, Write and Read, and a
// default-constructible ConnectionHandler. Everything else here is this
// stand-in's own and is marked "Stand-in addition": the print system's
// runtime need not have it. The library's tests that check calls, counts and
// failures use the additions; nothing else does.

namespace kiv::vintra::lumo {

// Stand-in addition. Thrown by ByteStream::Read when fewer bytes remain than
// were asked for (the interface leaves that case to the runtime). The stream
// is left as it was: nothing is consumed.
class KIV_VINTRA_LUMO_API ByteStreamUnderflow : public std::out_of_range {
 public:
  ByteStreamUnderflow(std::uint32_t wanted, std::size_t left);
  ~ByteStreamUnderflow() override;

  std::uint32_t wanted() const noexcept { return wanted_; }
  std::size_t left() const noexcept { return left_; }

 private:
  std::uint32_t wanted_;
  std::size_t left_;
};

// Stand-in addition. Thrown by ByteStream::Write when the bytes would take
// the stream past its maximum size (SetMaxSize). Nothing is added.
class KIV_VINTRA_LUMO_API ByteStreamOverflow : public std::length_error {
 public:
  ByteStreamOverflow(std::uint32_t adding, std::size_t size,
                     std::size_t max_size);
  ~ByteStreamOverflow() override;

  std::uint32_t adding() const noexcept { return adding_; }
  std::size_t size() const noexcept { return size_; }
  std::size_t max_size() const noexcept { return max_size_; }

 private:
  std::uint32_t adding_;
  std::size_t size_;
  std::size_t max_size_;
};

// An in-memory message: encoders append with Write, decoders consume from the
// front with Read, in the order the bytes were written. Its layout (inline
// members) is the stand-in's own.
//
// Not thread-safe: one thread uses a stream at a time.
//
// The members defined in the library are exported one by one rather than the
// whole class, so that kUnbounded stays a constant of the header and is not
// imported from the DLL on Windows.
class ByteStream {
 public:
  // Stand-in addition: no bound on the size (SetMaxSize).
  static constexpr std::size_t kUnbounded =
      std::numeric_limits<std::size_t>::max();

  // An empty stream to write a message into.
  KIV_VINTRA_LUMO_API ByteStream() noexcept;
  // Stand-in additions: a stream holding the `size` received bytes at
  // `data`, or the bytes `received`, to be read.
  KIV_VINTRA_LUMO_API ByteStream(const void* data, std::size_t size);
  KIV_VINTRA_LUMO_API explicit ByteStream(
      std::vector<std::uint8_t> received) noexcept;

  // Appends the `size` bytes at `data`; they are copied before Write
  // returns. A size of 0 adds nothing (and `data` may then be null).
  // Throws std::bad_alloc, or (stand-in addition) ByteStreamOverflow,
  // adding nothing, when the stream would exceed its maximum size.
  KIV_VINTRA_LUMO_API void Write(const void* data, std::uint32_t size);

  // Consumes the next `size` bytes and returns their address, never null.
  // The bytes stay valid until the next operation on this stream or its
  // destruction. They need not be aligned. When fewer than `size` bytes
  // remain (the interface leaves that to the runtime), the stand-in throws
  // ByteStreamUnderflow, consuming nothing.
  KIV_VINTRA_LUMO_API const std::uint8_t* Read(std::uint32_t size);

  // Stand-in addition. Everything written or received, from the first byte,
  // read or not: what a sender hands to the transport. Valid until the next
  // Write.
  const std::uint8_t* Data() const noexcept { return bytes_.data(); }
  std::size_t Size() const noexcept { return bytes_.size(); }

  // Stand-in addition. How many bytes Read has consumed, and how many remain
  // to be read.
  std::size_t ReadOffset() const noexcept { return read_offset_; }
  std::size_t Remaining() const noexcept {
    return bytes_.size() - read_offset_;
  }

  // Stand-in addition. Makes room for `bytes` bytes in all, written or not,
  // so that Writes up to that size allocate nothing. Changes neither the
  // content nor the read position. Throws std::bad_alloc or
  // std::length_error, changing nothing.
  KIV_VINTRA_LUMO_API void Reserve(std::size_t bytes);

  // Stand-in addition. How many times Write and Read have been called,
  // failed calls and calls of 0 bytes included: a peer's view of how a
  // message was built and taken apart.
  std::size_t WriteCalls() const noexcept { return write_calls_; }
  std::size_t ReadCalls() const noexcept { return read_calls_; }

  // Stand-in addition. Bounds the stream's size in bytes; kUnbounded (the
  // default) lifts the bound. A bound below the current size stops further
  // writes only.
  void SetMaxSize(std::size_t max_size) noexcept { max_size_ = max_size; }
  std::size_t MaxSize() const noexcept { return max_size_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t read_offset_ = 0;
  std::size_t max_size_ = kUnbounded;
  std::size_t write_calls_ = 0;
  std::size_t read_calls_ = 0;
};

}  // namespace kiv::vintra::lumo

#endif  // KIV_VINTRA_LUMO_BYTE_STREAM_H_
