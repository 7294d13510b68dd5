/*
 * Keeps all written bytes in one growing vector and reads them back through an offset that only
 * moves forward. Bytes already read stay in the vector.
 */
#include "kiv/vintra/lumo/byte_stream.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "kiv/vintra/lumo/connection_handler.h"

namespace kiv::vintra::lumo {

struct ByteStream::State {
  std::vector<std::uint8_t> bytes;
  std::size_t read = 0;
  // What a Read of 0 bytes points at when the stream holds none.
  std::uint8_t nothing = 0;
};

ByteStream::ByteStream() : state_(new State) {}

ByteStream::~ByteStream() { delete state_; }

void ByteStream::Write(const void* data, std::uint32_t size) {
  if (size == 0) return;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  // Growth may move the storage, which ends the validity of addresses Read gave out.
  state_->bytes.insert(state_->bytes.end(), bytes, bytes + size);
}

const std::uint8_t* ByteStream::Read(std::uint32_t size) {
  // `read` never passes the vector's size, so this cannot wrap: with 11 bytes written and 4 read,
  // 7 are left and a Read of 8 aborts.
  const std::size_t left = state_->bytes.size() - state_->read;
  if (size > left) {
    std::fprintf(
        stderr, "vintra_lumo: ByteStream::Read of %lu bytes with %lu left\n",
        static_cast<unsigned long>(size), static_cast<unsigned long>(left));
    std::abort();
  }
  // Only a size of 0 gets here with an empty vector, whose data() may be null.
  if (state_->bytes.empty()) return &state_->nothing;
  const std::uint8_t* next = state_->bytes.data() + state_->read;
  state_->read += size;
  return next;
}

struct ConnectionHandler::State {
  unsigned long number;
};

ConnectionHandler::ConnectionHandler() : state_(new State{0}) {}

ConnectionHandler::~ConnectionHandler() { delete state_; }

}  // namespace kiv::vintra::lumo
