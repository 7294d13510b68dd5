// A sender and a receiver of print-quality settings, as a caller of the
// library writes them: the settings go into a byte stream, come out on the
// other side, and are logged by name and read back from text.

#include <printqualitysettings/printqualitysettings.h>

#include <iostream>
#include <memory>
#include <sstream>

namespace lumo = kiv::vintra::lumo;
namespace pqs = kiv::iface::printqualitysettings;

int main() {
  auto connection = std::make_shared<lumo::ConnectionHandler>();

  // Sender: two settings in a fixed order; the receiver decodes in the same
  // order, since the wire form carries no type tags.
  auto outgoing = std::make_shared<lumo::ByteStream>();
  pqs::RenderingIntentMarshaller::Encode(
      outgoing, pqs::RENDERINGINTENT_SATURATION, connection);
  pqs::BlackpointCompensationMarshaller::Encode(
      outgoing, pqs::BLACKPOINTCOMPENSATION_ADOBE, connection);

  // Receiver: the transport hands over the bytes.
  auto incoming =
      std::make_shared<lumo::ByteStream>(outgoing->Data(), outgoing->Size());
  const auto intent =
      pqs::RenderingIntentMarshaller::Decode(incoming, connection);
  const auto compensation =
      pqs::BlackpointCompensationMarshaller::Decode(incoming, connection);

  std::cout << "received " << intent << " and " << pqs::ToString(compensation)
            << " in " << outgoing->Size() << " bytes\n";

  // A setting read from a configuration text.
  std::istringstream text("FORCEBLACKOVERPRINT_TEXT_AND_GRAPHICS");
  pqs::ForceBlackOverprint overprint;
  text >> overprint;
  std::cout << "configured " << overprint << " = "
            << static_cast<int>(overprint) << '\n';
  return 0;
}
