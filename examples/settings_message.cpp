// A sender and a receiver of print-quality settings, as a caller of the
// library writes them: the settings go into a byte stream and come out in
// the same order, and are logged by name and read back from text. Of the
// platform it uses only the interface: a default-constructed ByteStream and
// ConnectionHandler, and the stream's Write and Read (through the
// marshallers), so it builds against any platform that offers them.

#include <printqualitysettings/printqualitysettings.h>

#include <iostream>
#include <memory>
#include <sstream>

namespace lumo = kiv::vintra::lumo;
namespace pqs = kiv::iface::printqualitysettings;

int main() {
  auto connection = std::make_shared<lumo::ConnectionHandler>();
  auto message = std::make_shared<lumo::ByteStream>();

  // Sender: two settings in a fixed order; the receiver decodes in the same
  // order, since the wire form carries no type tags.
  pqs::RenderingIntentMarshaller::Encode(
      message, pqs::RENDERINGINTENT_SATURATION, connection);
  pqs::BlackpointCompensationMarshaller::Encode(
      message, pqs::BLACKPOINTCOMPENSATION_ADOBE, connection);
  const int size =
      pqs::RenderingIntentMarshaller::SizeOf(pqs::RENDERINGINTENT_SATURATION) +
      pqs::BlackpointCompensationMarshaller::SizeOf(
          pqs::BLACKPOINTCOMPENSATION_ADOBE);

  // Receiver: the same stream, read in the order it was written.
  const auto intent =
      pqs::RenderingIntentMarshaller::Decode(message, connection);
  const auto compensation =
      pqs::BlackpointCompensationMarshaller::Decode(message, connection);

  std::cout << "received " << intent << " and " << pqs::ToString(compensation)
            << " in " << size << " bytes\n";

  // A setting read from a configuration text.
  std::istringstream text("FORCEBLACKOVERPRINT_TEXT_AND_GRAPHICS");
  pqs::ForceBlackOverprint overprint;
  text >> overprint;
  std::cout << "configured " << overprint << " = "
            << static_cast<int>(overprint) << '\n';
  return 0;
}
