// The messaging runtime's byte stream, as the interface gives it and no
// more: made empty, written to, read from in the order it was written.
#ifndef INTERFACE_PLATFORM_BYTE_STREAM_H_
#define INTERFACE_PLATFORM_BYTE_STREAM_H_

#include <cstdint>

#include "kiv/vintra/lumo/messaging_api.h"

namespace kiv::vintra::lumo {

class INTERFACE_PLATFORM_MESSAGING_API ByteStream {
 public:
  // An empty stream.
  ByteStream();
  ~ByteStream();
  ByteStream(const ByteStream&) = delete;
  ByteStream& operator=(const ByteStream&) = delete;

  // Appends the `size` bytes at `data`, copied before Write returns. A size
  // of 0 adds nothing.
  void Write(const void* data, std::uint32_t size);

  // Returns the address, never null, of the next `size` bytes not yet read
  // and moves past them. They stay valid until the next operation on this
  // stream. Asked for more bytes than remain, it ends the process.
  const std::uint8_t* Read(std::uint32_t size);

 private:
  struct State;
  State* state_;
};

}  // namespace kiv::vintra::lumo

#endif  // INTERFACE_PLATFORM_BYTE_STREAM_H_
