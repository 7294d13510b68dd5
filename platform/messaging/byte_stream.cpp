/*
 * Keeps a message as one growing vector of bytes plus a read position that moves forward. Write
 * appends at the end and Read hands out addresses inside the vector; consumed bytes stay stored,
 * so they still count towards the maximum size. Both count the call first, then check, and change
 * the content or position only once the check has passed.
 */
#include "kiv/vintra/lumo/byte_stream.h"

#include <string>
#include <utility>

namespace kiv::vintra::lumo {
namespace {

std::string UnderflowMessage(std::uint32_t wanted, std::size_t left) {
  return "byte stream read of " + std::to_string(wanted) + " bytes with only " +
         std::to_string(left) + " bytes left";
}

std::string OverflowMessage(std::uint32_t adding, std::size_t size,
                            std::size_t max_size) {
  return "byte stream write of " + std::to_string(adding) + " bytes onto " +
         std::to_string(size) + " bytes would pass its maximum of " +
         std::to_string(max_size) + " bytes";
}

// Read(0) on an empty stream still returns a valid address.
const std::uint8_t kNoBytes = 0;

}  // namespace

ByteStreamUnderflow::ByteStreamUnderflow(std::uint32_t wanted, std::size_t left)
    : std::out_of_range(UnderflowMessage(wanted, left)),
      wanted_(wanted),
      left_(left) {}

ByteStreamUnderflow::~ByteStreamUnderflow() = default;

ByteStreamOverflow::ByteStreamOverflow(std::uint32_t adding, std::size_t size,
                                       std::size_t max_size)
    : std::length_error(OverflowMessage(adding, size, max_size)),
      adding_(adding),
      size_(size),
      max_size_(max_size) {}

ByteStreamOverflow::~ByteStreamOverflow() = default;

ByteStream::ByteStream() noexcept = default;

ByteStream::ByteStream(const void* data, std::size_t size)
    : bytes_(static_cast<const std::uint8_t*>(data),
             static_cast<const std::uint8_t*>(data) + size) {}

ByteStream::ByteStream(std::vector<std::uint8_t> received) noexcept
    : bytes_(std::move(received)) {}

void ByteStream::Write(const void* data, std::uint32_t size) {
  ++write_calls_;
  // Leaves before the bound check, so an empty write succeeds even on a stream already over its
  // maximum.
  if (size == 0) return;
  // The first test keeps the subtraction from wrapping when the bound was lowered below the
  // current size. With a maximum of 10 and 8 bytes held, 2 more fit and 3 throw.
  if (max_size_ < bytes_.size() || size > max_size_ - bytes_.size()) {
    throw ByteStreamOverflow(size, bytes_.size(), max_size_);
  }
  const auto* first = static_cast<const std::uint8_t*>(data);
  // vector::insert grows geometrically and leaves the stream as it was if
  // the allocation fails.
  bytes_.insert(bytes_.end(), first, first + size);
}

void ByteStream::Reserve(std::size_t bytes) { bytes_.reserve(bytes); }

const std::uint8_t* ByteStream::Read(std::uint32_t size) {
  ++read_calls_;
  const std::size_t left = Remaining();
  if (size > left) throw ByteStreamUnderflow(size, left);
  // Only a size of 0 gets here with an empty vector, whose data() may be null.
  if (bytes_.empty()) return &kNoBytes;
  const std::uint8_t* bytes = bytes_.data() + read_offset_;
  read_offset_ += size;
  return bytes;
}

}  // namespace kiv::vintra::lumo
