// Links the installed library and its platform libraries, and checks one
// value through each subsystem: names, text forms and the wire.

#include <printqualitysettings/printqualitysettings.h>

#include <cstdio>
#include <memory>
#include <string>

namespace pqs = kiv::iface::printqualitysettings;

int main() {
  auto stream = std::make_shared<kiv::vintra::lumo::ByteStream>();
  pqs::ImageMoireReductionMarshaller::Encode(
      stream, pqs::IMAGEMOIREREDUCTION_STRONGER, nullptr);
  const auto decoded =
      pqs::ImageMoireReductionMarshaller::Decode(stream, nullptr);
  const std::string name = pqs::ToString(decoded);
  const auto parsed = pqs::FromString<pqs::ImageMoireReduction>(name);
  if (stream->Size() != 4 || name != "IMAGEMOIREREDUCTION_STRONGER" ||
      parsed != pqs::IMAGEMOIREREDUCTION_STRONGER) {
    std::fprintf(stderr, "consumer: unexpected result '%s'\n", name.c_str());
    return 1;
  }
  std::printf("%s\n", name.c_str());
  return 0;
}
