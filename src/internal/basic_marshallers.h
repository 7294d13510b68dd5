#ifndef PRINTQUALITYSETTINGS_SRC_INTERNAL_BASIC_MARSHALLERS_H_
#define PRINTQUALITYSETTINGS_SRC_INTERNAL_BASIC_MARSHALLERS_H_

// Marshallers of the interface's basic value types. Internal: the library
// exports none of them; its tests and tools reach them through the
// printqualitysettings_internal target.

#include <memory>
#include <string>

#include "kiv/vintra/lumo/byte_stream.h"
#include "kiv/vintra/lumo/connection_handler.h"

namespace kiv::iface::printqualitysettings {

// The fixed-width marshallers behave as the enumeration marshallers do: one
// ByteStream::Write or Read of the type's width, nothing checked, the shares
// held only for the call, and SizeOf the width whatever the value.

// bool: one byte, 01 for true and 00 for false; any other byte decodes as
// true.
class BoolMarshaller {
 public:
  static void Encode(
      std::shared_ptr<kiv::vintra::lumo::ByteStream> stream, bool value,
      std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> handler);
  static bool Decode(
      std::shared_ptr<kiv::vintra::lumo::ByteStream> stream,
      std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> handler);
  static int SizeOf(bool value);
};

// unsigned char: one byte, the value.
class UnsignedCharMarshaller {
 public:
  static void Encode(
      std::shared_ptr<kiv::vintra::lumo::ByteStream> stream,
      unsigned char value,
      std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> handler);
  static unsigned char Decode(
      std::shared_ptr<kiv::vintra::lumo::ByteStream> stream,
      std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> handler);
  static int SizeOf(unsigned char value);
};

// int: four bytes, two's complement, least significant first.
class IntMarshaller {
 public:
  static void Encode(
      std::shared_ptr<kiv::vintra::lumo::ByteStream> stream, int value,
      std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> handler);
  static int Decode(
      std::shared_ptr<kiv::vintra::lumo::ByteStream> stream,
      std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> handler);
  static int SizeOf(int value);
};

// long long: eight bytes, two's complement, least significant first.
class LongLongMarshaller {
 public:
  static void Encode(
      std::shared_ptr<kiv::vintra::lumo::ByteStream> stream, long long value,
      std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> handler);
  static long long Decode(
      std::shared_ptr<kiv::vintra::lumo::ByteStream> stream,
      std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> handler);
  static int SizeOf(long long value);
};

// double: eight bytes, the IEEE 754 bit pattern, least significant byte
// first; every bit travels, NaN payloads included.
class DoubleMarshaller {
 public:
  static void Encode(
      std::shared_ptr<kiv::vintra::lumo::ByteStream> stream, double value,
      std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> handler);
  static double Decode(
      std::shared_ptr<kiv::vintra::lumo::ByteStream> stream,
      std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> handler);
  static int SizeOf(double value);
};

// A text: its length L as a 32-bit signed count, least significant byte
// first, then its L bytes as they are (NUL and high bytes included, no
// terminator). The empty text is 00 00 00 00.
class StringMarshaller {
 public:
  // Two ByteStream::Write calls: the 4-byte length, then the L bytes (made
  // also when L is 0). Throws std::length_error before writing anything for
  // a text of 2^31 bytes or more, which has no wire form.
  static void Encode(
      std::shared_ptr<kiv::vintra::lumo::ByteStream> stream, std::string value,
      std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> handler);

  // One ByteStream::Read of 4 bytes, then, for L > 0, one of L bytes, copied
  // into the returned text. Throws std::length_error for a negative length
  // field, or one beyond std::string's max_size(), before the second Read. A
  // length larger than what remains fails in that Read, before any memory is
  // allocated for the text.
  static std::string Decode(
      std::shared_ptr<kiv::vintra::lumo::ByteStream> stream,
      std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> handler);

  // 4 + L. Throws std::length_error when that does not fit an int.
  static int SizeOf(std::string value);
};

}  // namespace kiv::iface::printqualitysettings

#endif  // PRINTQUALITYSETTINGS_SRC_INTERNAL_BASIC_MARSHALLERS_H_
