#ifndef PRINTQUALITYSETTINGS_SRC_INTERNAL_FIXED_WIDTH_MARSHALLER_H_
#define PRINTQUALITYSETTINGS_SRC_INTERNAL_FIXED_WIDTH_MARSHALLER_H_

// The members of FixedWidthMarshaller, for the sources that instantiate it.

#include <memory>
#include <utility>

#include "internal/wire_form.h"
#include "printqualitysettings/marshallers.h"

namespace kiv::iface::printqualitysettings {

// The shares are moved into locals so that they are given back inside the
// call, whichever side of the ABI destroys by-value parameters: a byte
// stream whose last share the caller handed over dies here, after its bytes
// were written or read.

template <typename T>
void FixedWidthMarshaller<T>::Encode(
    std::shared_ptr<kiv::vintra::lumo::ByteStream> stream, T value,
    std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> handler) {
  const auto held_stream = std::move(stream);
  const auto held_handler = std::move(handler);
  std::uint8_t bytes[internal::kWireWidth<T>];
  internal::StoreWire(value, bytes);
  held_stream->Write(bytes, internal::kWireWidth<T>);
}

template <typename T>
T FixedWidthMarshaller<T>::Decode(
    std::shared_ptr<kiv::vintra::lumo::ByteStream> stream,
    std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> handler) {
  const auto held_stream = std::move(stream);
  const auto held_handler = std::move(handler);
  return internal::LoadWire<T>(held_stream->Read(internal::kWireWidth<T>));
}

template <typename T>
int FixedWidthMarshaller<T>::SizeOf(T) {
  return static_cast<int>(internal::kWireWidth<T>);
}

}  // namespace kiv::iface::printqualitysettings

#endif  // PRINTQUALITYSETTINGS_SRC_INTERNAL_FIXED_WIDTH_MARSHALLER_H_
