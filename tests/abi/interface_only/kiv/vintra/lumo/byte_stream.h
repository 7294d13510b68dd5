#ifndef PRINTQUALITYSETTINGS_TESTS_ABI_INTERFACE_ONLY_BYTE_STREAM_H_
#define PRINTQUALITYSETTINGS_TESTS_ABI_INTERFACE_ONLY_BYTE_STREAM_H_

// The messaging runtime's byte stream as the interface offers it, and no
// more: a default constructor, Write and Read, over a layout of the
// runtime's own. Only declared: code compiled against it is never linked.
// pqs compiles against it (tests/CMakeLists.txt), so that a use of anything
// the stand-in adds, inline or not, fails the build.

#include <cstdint>

namespace kiv::vintra::lumo {

class ByteStream {
 public:
  ByteStream();
  ~ByteStream();
  ByteStream(const ByteStream&) = delete;
  ByteStream& operator=(const ByteStream&) = delete;

  void Write(const void* data, std::uint32_t size);
  const std::uint8_t* Read(std::uint32_t size);

 private:
  struct State;
  State* state_;
};

}  // namespace kiv::vintra::lumo

#endif  // PRINTQUALITYSETTINGS_TESTS_ABI_INTERFACE_ONLY_BYTE_STREAM_H_
