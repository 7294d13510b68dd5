#ifndef PRINTQUALITYSETTINGS_MARSHALLERS_H_
#define PRINTQUALITYSETTINGS_MARSHALLERS_H_

// The marshallers: each settings value into and out of a message of the
// messaging runtime.
//
//   namespace lumo = kiv::vintra::lumo;
//   namespace pqs = kiv::iface::printqualitysettings;
//
//   auto stream = std::make_shared<lumo::ByteStream>();
//   auto handler = std::make_shared<lumo::ConnectionHandler>();
//   pqs::RenderingIntentMarshaller::Encode(
//       stream, pqs::RENDERINGINTENT_RELATIVE, handler);  // 01 00 00 00
//   pqs::RenderingIntent intent =
//       pqs::RenderingIntentMarshaller::Decode(stream, handler);
//   // intent == pqs::RENDERINGINTENT_RELATIVE
//   pqs::RenderingIntentMarshaller::SizeOf(intent);  // 4

#include <memory>

#include "kiv/vintra/lumo/byte_stream.h"
#include "kiv/vintra/lumo/connection_handler.h"
#include "printqualitysettings/enums.h"
#include "printqualitysettings/export.h"

namespace kiv::iface::printqualitysettings {

// One marshaller per print-quality enumeration: it puts a value into a
// message of the messaging runtime (Encode), takes one back out (Decode) and
// tells how many bytes a value takes there (SizeOf).
//
// Wire form: the 32-bit value, four bytes, two's complement, least
// significant byte first; byte for byte the form of an int with the same
// number. No type tag: the order of Encode and Decode calls alone says what
// comes next. Every 32-bit value travels unchanged, enumerator or not.
//
// Nothing is checked or reported. `stream` must hold a byte stream;
// `handler` may be empty and is never touched. Each call holds its shares of
// both only for the call and gives them back before it returns or an
// exception leaves it, so a last share handed over dies inside the call.
// Exceptions of the byte stream pass through unchanged.
//
// Encode makes one ByteStream::Write of 4 bytes, Decode one ByteStream::Read
// of 4 bytes, and SizeOf returns 4 without looking at its argument.

class BlackpointCompensationMarshaller {
 public:
  PRINTQUALITYSETTINGS_EXPORT static void Encode(
      std::shared_ptr<kiv::vintra::lumo::ByteStream> stream,
      BlackpointCompensation value,
      std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> handler);
  PRINTQUALITYSETTINGS_EXPORT static BlackpointCompensation Decode(
      std::shared_ptr<kiv::vintra::lumo::ByteStream> stream,
      std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> handler);
  PRINTQUALITYSETTINGS_EXPORT static int SizeOf(BlackpointCompensation value);
};

class ImageMoireReductionMarshaller {
 public:
  PRINTQUALITYSETTINGS_EXPORT static void Encode(
      std::shared_ptr<kiv::vintra::lumo::ByteStream> stream,
      ImageMoireReduction value,
      std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> handler);
  PRINTQUALITYSETTINGS_EXPORT static ImageMoireReduction Decode(
      std::shared_ptr<kiv::vintra::lumo::ByteStream> stream,
      std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> handler);
  PRINTQUALITYSETTINGS_EXPORT static int SizeOf(ImageMoireReduction value);
};

class ForceBlackOverprintMarshaller {
 public:
  PRINTQUALITYSETTINGS_EXPORT static void Encode(
      std::shared_ptr<kiv::vintra::lumo::ByteStream> stream,
      ForceBlackOverprint value,
      std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> handler);
  PRINTQUALITYSETTINGS_EXPORT static ForceBlackOverprint Decode(
      std::shared_ptr<kiv::vintra::lumo::ByteStream> stream,
      std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> handler);
  PRINTQUALITYSETTINGS_EXPORT static int SizeOf(ForceBlackOverprint value);
};

class OverruleEmbeddedProfileIntentMarshaller {
 public:
  PRINTQUALITYSETTINGS_EXPORT static void Encode(
      std::shared_ptr<kiv::vintra::lumo::ByteStream> stream,
      OverruleEmbeddedProfileIntent value,
      std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> handler);
  PRINTQUALITYSETTINGS_EXPORT static OverruleEmbeddedProfileIntent Decode(
      std::shared_ptr<kiv::vintra::lumo::ByteStream> stream,
      std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> handler);
  PRINTQUALITYSETTINGS_EXPORT static int SizeOf(
      OverruleEmbeddedProfileIntent value);
};

class RenderingIntentMarshaller {
 public:
  PRINTQUALITYSETTINGS_EXPORT static void Encode(
      std::shared_ptr<kiv::vintra::lumo::ByteStream> stream,
      RenderingIntent value,
      std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> handler);
  PRINTQUALITYSETTINGS_EXPORT static RenderingIntent Decode(
      std::shared_ptr<kiv::vintra::lumo::ByteStream> stream,
      std::shared_ptr<kiv::vintra::lumo::ConnectionHandler> handler);
  PRINTQUALITYSETTINGS_EXPORT static int SizeOf(RenderingIntent value);
};

}  // namespace kiv::iface::printqualitysettings

#endif  // PRINTQUALITYSETTINGS_MARSHALLERS_H_
