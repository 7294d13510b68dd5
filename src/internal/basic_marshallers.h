#ifndef PRINTQUALITYSETTINGS_SRC_INTERNAL_BASIC_MARSHALLERS_H_
#define PRINTQUALITYSETTINGS_SRC_INTERNAL_BASIC_MARSHALLERS_H_

// Marshallers of the interface's basic value types. Internal: the library
// exports none of them; its tests and tools reach them through the
// printqualitysettings_internal target.

#include <memory>
#include <string>

#include "printqualitysettings/marshallers.h"

namespace kiv::iface::printqualitysettings {

// Fixed width: one byte (bool 01/00, any other byte decodes as true; unsigned
// char), four (int) or eight (long long; double as its IEEE 754 bits), least
// significant byte first.
using BoolMarshaller = FixedWidthMarshaller<bool>;
using UnsignedCharMarshaller = FixedWidthMarshaller<unsigned char>;
using IntMarshaller = FixedWidthMarshaller<int>;
using LongLongMarshaller = FixedWidthMarshaller<long long>;
using DoubleMarshaller = FixedWidthMarshaller<double>;

extern template class FixedWidthMarshaller<bool>;
extern template class FixedWidthMarshaller<unsigned char>;
extern template class FixedWidthMarshaller<int>;
extern template class FixedWidthMarshaller<long long>;
extern template class FixedWidthMarshaller<double>;

// A text: its length L as a 32-bit signed count, least significant byte
// first, then its L bytes as they are (NUL and high bytes included, no
// terminator). The empty text is 00 00 00 00.
class StringMarshaller {
 public:
  StringMarshaller() = delete;

  // Two ByteStream::Write calls: the 4-byte length, then the L bytes (made
  // also when L is 0). Throws std::length_error before writing anything for
  // a text of 2^31 bytes or more, which has no wire form.
  static void Encode(
      std::shared_ptr<kiv::vintra::lumo::ByteStream> stream, std::string value,
      std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> handler);

  // One ByteStream::Read of 4 bytes, then, for L > 0, one of L bytes, copied
  // into the returned text. Throws std::length_error for a negative length
  // field, before the second Read. A length larger than what remains fails
  // in that Read, before any memory is allocated for the text.
  static std::string Decode(
      std::shared_ptr<kiv::vintra::lumo::ByteStream> stream,
      std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> handler);

  // 4 + L. Throws std::length_error when that does not fit an int.
  static int SizeOf(std::string value);
};

}  // namespace kiv::iface::printqualitysettings

#endif  // PRINTQUALITYSETTINGS_SRC_INTERNAL_BASIC_MARSHALLERS_H_
