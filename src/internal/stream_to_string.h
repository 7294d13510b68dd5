#ifndef PRINTQUALITYSETTINGS_SRC_INTERNAL_STREAM_TO_STRING_H_
#define PRINTQUALITYSETTINGS_SRC_INTERNAL_STREAM_TO_STRING_H_

// The stream form of ToString: what a value's text is by definition. ToString
// falls back to it wherever its shortcuts (internal/fast_to_string.h) cannot
// be certain of the text, and the tests and benchmarks hold the shortcuts
// against it.

#include <sstream>
#include <string>

#include "printqualitysettings/text.h"

namespace kiv::iface::printqualitysettings::internal {

// The value inserted once into a fresh, default std::ostringstream, which
// takes the global locale of the moment, and the stream's content. A failed
// insertion is not looked at: whatever reached the buffer is the text.
template <typename T>
std::string StreamToString(const T& value) {
  std::ostringstream stream;
  stream << value;
  return stream.str();
}

}  // namespace kiv::iface::printqualitysettings::internal

#endif  // PRINTQUALITYSETTINGS_SRC_INTERNAL_STREAM_TO_STRING_H_
