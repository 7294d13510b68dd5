#ifndef PRINTQUALITYSETTINGS_MARSHALLERS_H_
#define PRINTQUALITYSETTINGS_MARSHALLERS_H_

#include <memory>

#include "kiv/vintra/lumo/byte_stream.h"
#include "kiv/vintra/lumo/connection_handler.h"
#include "printqualitysettings/enums.h"
#include "printqualitysettings/export.h"

namespace kiv::iface::printqualitysettings {

// Puts a value of T into a message of the messaging runtime and takes it back
// out. The wire form is the value's bytes alone, least significant first; an
// enumeration is its 32-bit value, byte for byte the form of an int with the
// same number. No type tag: the order of Encode and Decode calls alone says
// what comes next.
//
// Nothing is checked or reported: every value is written and read as it is.
// `stream` must hold a byte stream; `handler` may be empty and is never
// touched. Each call holds its shares of both only for the call and gives
// them back before it returns or an exception leaves it; exceptions of the
// byte stream pass through unchanged.
template <typename T>
class FixedWidthMarshaller {
 public:
  FixedWidthMarshaller() = delete;

  // One ByteStream::Write of the value's wire form.
  static void Encode(
      std::shared_ptr<kiv::vintra::lumo::ByteStream> stream, T value,
      std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> handler);

  // One ByteStream::Read of the wire width, taken as a T.
  static T Decode(
      std::shared_ptr<kiv::vintra::lumo::ByteStream> stream,
      std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> handler);

  // The number of bytes Encode writes, whatever the value.
  static int SizeOf(T value);
};

extern template class PRINTQUALITYSETTINGS_EXPORT
    FixedWidthMarshaller<BlackpointCompensation>;
extern template class PRINTQUALITYSETTINGS_EXPORT
    FixedWidthMarshaller<ImageMoireReduction>;
extern template class PRINTQUALITYSETTINGS_EXPORT
    FixedWidthMarshaller<ForceBlackOverprint>;
extern template class PRINTQUALITYSETTINGS_EXPORT
    FixedWidthMarshaller<OverruleEmbeddedProfileIntent>;
extern template class PRINTQUALITYSETTINGS_EXPORT
    FixedWidthMarshaller<RenderingIntent>;

using BlackpointCompensationMarshaller =
    FixedWidthMarshaller<BlackpointCompensation>;
using ImageMoireReductionMarshaller = FixedWidthMarshaller<ImageMoireReduction>;
using ForceBlackOverprintMarshaller = FixedWidthMarshaller<ForceBlackOverprint>;
using OverruleEmbeddedProfileIntentMarshaller =
    FixedWidthMarshaller<OverruleEmbeddedProfileIntent>;
using RenderingIntentMarshaller = FixedWidthMarshaller<RenderingIntent>;

}  // namespace kiv::iface::printqualitysettings

#endif  // PRINTQUALITYSETTINGS_MARSHALLERS_H_
