#ifndef PRINTQUALITYSETTINGS_TOOLS_PQS_IO_H_
#define PRINTQUALITYSETTINGS_TOOLS_PQS_IO_H_

// What pqs reads its input from and writes its output to. RunPqs (pqs.h)
// is given them; the commands and readers below it include only this.

#include <cstddef>
#include <stdexcept>
#include <streambuf>
#include <string>

namespace kiv::iface::printqualitysettings::tools {

// A failed read of the input; what() is the cause ("Bad file descriptor").
class ReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What `decode` reads a message from when it is given no HEX argument.
class Input {
 public:
  virtual ~Input() = default;

  // Reads up to `size` bytes (size > 0) into `buffer`, waiting until there
  // is at least one; returns how many were read, 0 only at the end of the
  // input. Throws ReadError when the input cannot be read.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

// A stream buffer that can say why a write to it failed. When the buffer
// of RunPqs's `out` is one, the error line of a failed write names the
// reason: "cannot write the output: No space left on device".
class OutputBuffer : public std::streambuf {
 public:
  // The system's text for the write that failed ("No space left on
  // device"), or "" while none has.
  virtual std::string WriteError() const = 0;
};

}  // namespace kiv::iface::printqualitysettings::tools

#endif  // PRINTQUALITYSETTINGS_TOOLS_PQS_IO_H_
