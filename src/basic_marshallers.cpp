/*
 * Turns bool, unsigned char, int, long long, double and text into wire bytes and back. The
 * fixed-width types get their members from a macro over shared templates, while text has its own
 * code because its length varies. Text encoding and decoding agree on a length field followed by
 * the raw bytes, so the two reads must follow the order of the two writes.
 */
#include "internal/basic_marshallers.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "internal/fixed_width_marshaller.h"
#include "internal/wire_form.h"

namespace kiv::iface::printqualitysettings {

// The widths follow the compiler's types, so a platform with, say, a 4-byte long long stops here
// instead of silently changing the wire layout.
static_assert(internal::kWireWidth<bool> == 1 &&
              internal::kWireWidth<unsigned char> == 1 &&
              internal::kWireWidth<int> == 4 &&
              internal::kWireWidth<long long> == 8 &&
              internal::kWireWidth<double> == 8);

PRINTQUALITYSETTINGS_DEFINE_FIXED_WIDTH_MARSHALLER(BoolMarshaller, bool)
PRINTQUALITYSETTINGS_DEFINE_FIXED_WIDTH_MARSHALLER(UnsignedCharMarshaller,
                                                   unsigned char)
PRINTQUALITYSETTINGS_DEFINE_FIXED_WIDTH_MARSHALLER(IntMarshaller, int)
PRINTQUALITYSETTINGS_DEFINE_FIXED_WIDTH_MARSHALLER(LongLongMarshaller,
                                                   long long)
PRINTQUALITYSETTINGS_DEFINE_FIXED_WIDTH_MARSHALLER(DoubleMarshaller, double)

namespace {

using internal::kLongestWireText;
using internal::kTextLengthWidth;

}  // namespace

void StringMarshaller::Encode(
    std::shared_ptr<kiv::vintra::lumo::ByteStream> stream, std::string value,
    std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> handler) {
  // As locals, the shares and the text are released before Encode returns, even where the caller
  // destroys by-value parameters later.
  const auto held_stream = std::move(stream);
  const auto held_handler = std::move(handler);
  const std::string text = std::move(value);
  if (text.size() > kLongestWireText) {
    throw std::length_error(
        "text of " + std::to_string(text.size()) +
        " bytes is longer than the 2147483647 bytes a wire text can hold");
  }
  // The check above keeps this cast from wrapping to a negative length; 300 bytes are stored as 2C
  // 01 00 00.
  const auto length = static_cast<internal::TextLength>(text.size());
  std::uint8_t length_bytes[kTextLengthWidth];
  internal::StoreWire(length, length_bytes);
  held_stream->Write(length_bytes, kTextLengthWidth);
  held_stream->Write(text.data(), static_cast<std::uint32_t>(length));
}

std::string StringMarshaller::Decode(
    std::shared_ptr<kiv::vintra::lumo::ByteStream> stream,
    std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> handler) {
  // Made on the first call, before anything is read; thread-safe.
  static const std::string kEmpty;
  const auto held_stream = std::move(stream);
  const auto held_handler = std::move(handler);
  const std::size_t length =
      internal::LoadTextLength(held_stream->Read(kTextLengthWidth));
  if (length == 0) return kEmpty;
  // The byte stream refuses a length beyond what it holds before a byte of
  // the text is allocated.
  const std::uint8_t* bytes =
      held_stream->Read(static_cast<std::uint32_t>(length));
  // The explicit length keeps embedded NULs, and the copy is complete before held_stream gives up
  // its share.
  return std::string(reinterpret_cast<const char*>(bytes), length);
}

int StringMarshaller::SizeOf(std::string value) {
  const std::string text = std::move(value);
  // 2147483647 - 4 = 2147483643, so the sum below cannot overflow an int. Encode still accepts the
  // four lengths above this limit.
  constexpr std::size_t kLongestSizedText = kLongestWireText - kTextLengthWidth;
  if (text.size() > kLongestSizedText) {
    throw std::length_error("size of a text of " + std::to_string(text.size()) +
                            " bytes does not fit an int");
  }
  return static_cast<int>(text.size() + kTextLengthWidth);
}

}  // namespace kiv::iface::printqualitysettings
