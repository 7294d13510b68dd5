#ifndef PRINTQUALITYSETTINGS_SRC_INTERNAL_FIXED_WIDTH_MARSHALLER_H_
#define PRINTQUALITYSETTINGS_SRC_INTERNAL_FIXED_WIDTH_MARSHALLER_H_

// The one body of every fixed-width marshaller (the enumerations, bool,
// unsigned char, int, long long, double), and the macro that gives a
// marshaller class its three members over it.

#include <cstdint>
#include <memory>
#include <utility>

#include "internal/wire_form.h"
#include "kiv/vintra/lumo/byte_stream.h"
#include "kiv/vintra/lumo/connection_handler.h"

namespace kiv::iface::printqualitysettings::internal {

// Each member moves its shares into these by-value parameters, and destroys
// them when the helper returns, still inside the member's call, whichever
// side of the ABI destroys by-value parameters: a byte stream whose last
// share the caller handed over dies there, after its bytes were written or
// read. No share is copied. clang-tidy's performance-unnecessary-value-param
// would make them references, which would leave the shares with the caller
// until the member returns: wrong here, so it is off for these two helpers.
// NOLINTBEGIN(performance-unnecessary-value-param)

// One ByteStream::Write of the value's wire form.
template <typename T>
void EncodeFixedWidth(
    std::shared_ptr<kiv::vintra::lumo::ByteStream> stream, T value,
    std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> /*handler*/) {
  std::uint8_t bytes[kWireWidth<T>];
  StoreWire(value, bytes);
  stream->Write(bytes, kWireWidth<T>);
}

// One ByteStream::Read of the wire width, taken as a T at once.
template <typename T>
T DecodeFixedWidth(
    std::shared_ptr<kiv::vintra::lumo::ByteStream> stream,
    std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> /*handler*/) {
  return LoadWire<T>(stream->Read(kWireWidth<T>));
}
// NOLINTEND(performance-unnecessary-value-param)

}  // namespace kiv::iface::printqualitysettings::internal

// Defines Encode, Decode and SizeOf of the class `Marshaller`, declared with
// the three static members of a marshaller of the fixed-width type `T`.
// Used inside namespace kiv::iface::printqualitysettings.
#define PRINTQUALITYSETTINGS_DEFINE_FIXED_WIDTH_MARSHALLER(Marshaller, T) \
  void Marshaller::Encode(                                                \
      std::shared_ptr<::kiv::vintra::lumo::ByteStream> stream, T value,   \
      std::shared_ptr<::kiv::vintra::lumo::ConnectionHandler> handler) {  \
    internal::EncodeFixedWidth<T>(std::move(stream), value,               \
                                  std::move(handler));                    \
  }                                                                       \
  T Marshaller::Decode(                                                   \
      std::shared_ptr<::kiv::vintra::lumo::ByteStream> stream,            \
      std::shared_ptr<::kiv::vintra::lumo::ConnectionHandler> handler) {  \
    return internal::DecodeFixedWidth<T>(std::move(stream),               \
                                         std::move(handler));             \
  }                                                                       \
  int Marshaller::SizeOf(T) {                                             \
    return static_cast<int>(internal::kWireWidth<T>);                     \
  }

#endif  // PRINTQUALITYSETTINGS_SRC_INTERNAL_FIXED_WIDTH_MARSHALLER_H_
