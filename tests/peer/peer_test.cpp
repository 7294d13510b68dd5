// A peer process of the print system, built as such a process is: it does not
// include the library's headers but declares the interface itself, from its
// description (the enumerations with their values, FromString and ToString
// as function templates, the stream operators, and one marshaller class per
// type with the static members Encode, Decode and SizeOf). It links against
// the shared library and calls each of its 41 entry points once, checking
// every result; a name the library exports differently fails the link.

#include <cstdint>
#include <cstdio>
#include <istream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

#include "kiv/vintra/lumo/byte_stream.h"
#include "kiv/vintra/lumo/connection_handler.h"

namespace kiv::iface::printqualitysettings {

enum BlackpointCompensation : std::int32_t {
  BLACKPOINTCOMPENSATION_OFF,
  BLACKPOINTCOMPENSATION_ADOBE,
  BLACKPOINTCOMPENSATION_KIV,
};
enum ImageMoireReduction : std::int32_t {
  IMAGEMOIREREDUCTION_OFF,
  IMAGEMOIREREDUCTION_NORMAL,
  IMAGEMOIREREDUCTION_STRONG,
  IMAGEMOIREREDUCTION_STRONGER,
};
enum ForceBlackOverprint : std::int32_t {
  FORCEBLACKOVERPRINT_NONE,
  FORCEBLACKOVERPRINT_TEXT,
  FORCEBLACKOVERPRINT_TEXT_AND_GRAPHICS,
  FORCEBLACKOVERPRINT_DISABLE_OVERPRINT_TEXT,
};
enum OverruleEmbeddedProfileIntent : std::int32_t {
  OVERRULEEMBEDDEDPROFILEINTENT_OFF,
  OVERRULEEMBEDDEDPROFILEINTENT_RENDERING_INTENT,
  OVERRULEEMBEDDEDPROFILEINTENT_PROFILE_AND_RENDERING_INTENT,
};
enum RenderingIntent : std::int32_t {
  RENDERINGINTENT_PERCEPTUAL,
  RENDERINGINTENT_RELATIVE,
  RENDERINGINTENT_SATURATION,
  RENDERINGINTENT_ABSOLUTE,
};

template <typename E>
E FromString(const std::string& text);
template <typename T>
std::string ToString(const T& value);

std::ostream& operator<<(std::ostream& out, const BlackpointCompensation& v);
std::ostream& operator<<(std::ostream& out, const ImageMoireReduction& v);
std::ostream& operator<<(std::ostream& out, const ForceBlackOverprint& v);
std::ostream& operator<<(std::ostream& out,
                         const OverruleEmbeddedProfileIntent& v);
std::ostream& operator<<(std::ostream& out, const RenderingIntent& v);

std::istream& operator>>(std::istringstream& in, BlackpointCompensation& v);
std::istream& operator>>(std::istringstream& in, ImageMoireReduction& v);
std::istream& operator>>(std::istringstream& in, ForceBlackOverprint& v);
std::istream& operator>>(std::istringstream& in,
                         OverruleEmbeddedProfileIntent& v);
std::istream& operator>>(std::istringstream& in, RenderingIntent& v);

// A caller may forward-declare a marshaller, as any class.
class RenderingIntentMarshaller;

using StreamPtr = std::shared_ptr<kiv::vintra::lumo::ByteStream>;
using HandlerPtr = std::shared_ptr<kiv::vintra::lumo::ConnectionHandler>;

class BlackpointCompensationMarshaller {
 public:
  static void Encode(StreamPtr s, BlackpointCompensation v, HandlerPtr h);
  static BlackpointCompensation Decode(StreamPtr s, HandlerPtr h);
  static int SizeOf(BlackpointCompensation v);
};
class ImageMoireReductionMarshaller {
 public:
  static void Encode(StreamPtr s, ImageMoireReduction v, HandlerPtr h);
  static ImageMoireReduction Decode(StreamPtr s, HandlerPtr h);
  static int SizeOf(ImageMoireReduction v);
};
class ForceBlackOverprintMarshaller {
 public:
  static void Encode(StreamPtr s, ForceBlackOverprint v, HandlerPtr h);
  static ForceBlackOverprint Decode(StreamPtr s, HandlerPtr h);
  static int SizeOf(ForceBlackOverprint v);
};
class OverruleEmbeddedProfileIntentMarshaller {
 public:
  static void Encode(StreamPtr s, OverruleEmbeddedProfileIntent v,
                     HandlerPtr h);
  static OverruleEmbeddedProfileIntent Decode(StreamPtr s, HandlerPtr h);
  static int SizeOf(OverruleEmbeddedProfileIntent v);
};
class RenderingIntentMarshaller {
 public:
  static void Encode(StreamPtr s, RenderingIntent v, HandlerPtr h);
  static RenderingIntent Decode(StreamPtr s, HandlerPtr h);
  static int SizeOf(RenderingIntent v);
};

}  // namespace kiv::iface::printqualitysettings

namespace {

namespace pqs = kiv::iface::printqualitysettings;

int calls = 0;
int failures = 0;

void Check(bool ok, const std::string& what) {
  ++calls;
  if (!ok) {
    std::fprintf(stderr, "peer: %s gave a wrong result\n", what.c_str());
    ++failures;
  }
}

// The seven entry points of one enumeration: its marshaller's three, its
// insertion, FromString, extraction and ToString, on its last enumerator.
template <typename M, typename E>
void CallEveryEntryPointOf(E value, const std::string& name,
                           const std::string& marshaller) {
  const auto stream = std::make_shared<kiv::vintra::lumo::ByteStream>();
  Check(M::SizeOf(value) == 4, marshaller + "::SizeOf");
  M::Encode(stream, value, nullptr);
  const std::uint8_t expected[4] = {static_cast<std::uint8_t>(value), 0, 0, 0};
  Check(stream->Size() == 4 && stream->Data()[0] == expected[0] &&
            stream->Data()[3] == 0,
        marshaller + "::Encode");
  Check(M::Decode(stream,
                  std::make_shared<kiv::vintra::lumo::ConnectionHandler>()) ==
            value,
        marshaller + "::Decode");

  std::ostringstream out;
  out << value;
  Check(out.str() == name, "operator<< for " + name);
  Check(pqs::FromString<E>(name) == value, "FromString of " + name);
  std::istringstream in(name);
  E extracted = static_cast<E>(0);
  in >> extracted;
  Check(extracted == value, "operator>> of " + name);
  Check(pqs::ToString<E>(value) == name, "ToString of " + name);
}

}  // namespace

int main() {
  CallEveryEntryPointOf<pqs::BlackpointCompensationMarshaller>(
      pqs::BLACKPOINTCOMPENSATION_KIV, "BLACKPOINTCOMPENSATION_KIV",
      "BlackpointCompensationMarshaller");
  CallEveryEntryPointOf<pqs::ImageMoireReductionMarshaller>(
      pqs::IMAGEMOIREREDUCTION_STRONGER, "IMAGEMOIREREDUCTION_STRONGER",
      "ImageMoireReductionMarshaller");
  CallEveryEntryPointOf<pqs::ForceBlackOverprintMarshaller>(
      pqs::FORCEBLACKOVERPRINT_DISABLE_OVERPRINT_TEXT,
      "FORCEBLACKOVERPRINT_DISABLE_OVERPRINT_TEXT",
      "ForceBlackOverprintMarshaller");
  CallEveryEntryPointOf<pqs::OverruleEmbeddedProfileIntentMarshaller>(
      pqs::OVERRULEEMBEDDEDPROFILEINTENT_PROFILE_AND_RENDERING_INTENT,
      "OVERRULEEMBEDDEDPROFILEINTENT_PROFILE_AND_RENDERING_INTENT",
      "OverruleEmbeddedProfileIntentMarshaller");
  CallEveryEntryPointOf<pqs::RenderingIntentMarshaller>(
      pqs::RENDERINGINTENT_ABSOLUTE, "RENDERINGINTENT_ABSOLUTE",
      "RenderingIntentMarshaller");

  // The marshallers are plain classes: one can be made and called through.
  const pqs::RenderingIntentMarshaller marshaller;
  if (marshaller.SizeOf(pqs::RENDERINGINTENT_RELATIVE) != 4) ++failures;

  Check(pqs::ToString<unsigned char>(65) == "A", "ToString<unsigned char>");
  Check(pqs::ToString<int>(-42) == "-42", "ToString<int>");
  Check(pqs::ToString<long long>(4294967296LL) == "4294967296",
        "ToString<long long>");
  Check(pqs::ToString<double>(1000000.0) == "1e+06", "ToString<double>");
  Check(pqs::ToString<bool>(true) == "1", "ToString<bool>");
  Check(pqs::ToString<std::string>(std::string("a\0b", 3)) ==
            std::string("a\0b", 3),
        "ToString<std::string>");

  std::printf("peer: %d entry points called, %d wrong\n", calls, failures);
  return calls == 41 && failures == 0 ? 0 : 1;
}
