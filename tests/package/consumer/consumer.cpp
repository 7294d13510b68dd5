// A caller of the library, built against it in each way a user takes it in.
// Checks one value through each subsystem (names, text forms, the wire), the
// list of the enumerators and the checked look-ups at compile time and at
// run time, and that the headers' version is
// the one its package claims, EXPECTED_VERSION. Of the platform it uses only
// the interface: a default-constructed ByteStream, its Write (through the
// marshaller) and Read.

#include <printqualitysettings/printqualitysettings.h>
#include <printqualitysettings/version.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#ifndef EXPECTED_VERSION
#error "EXPECTED_VERSION: the version the package says it is"
#endif

namespace pqs = kiv::iface::printqualitysettings;

static_assert(pqs::Enumerators<pqs::RenderingIntent>().size() == 4);
static_assert(pqs::Enumerators<pqs::ImageMoireReduction>()[3].value ==
              pqs::IMAGEMOIREREDUCTION_STRONGER);
static_assert(pqs::Enumerators<pqs::ImageMoireReduction>()[3].name ==
              "IMAGEMOIREREDUCTION_STRONGER");
static_assert(pqs::TryFromString<pqs::ImageMoireReduction>(
                  "IMAGEMOIREREDUCTION_STRONGER") ==
              pqs::IMAGEMOIREREDUCTION_STRONGER);
static_assert(!pqs::TryFromNumber<pqs::ImageMoireReduction>(4));
static_assert(!pqs::IsEnumerator(static_cast<pqs::RenderingIntent>(-1)));

#define PQS_STRINGIFY(x) #x
#define PQS_NUMBERS(major, minor, patch) \
  PQS_STRINGIFY(major) "." PQS_STRINGIFY(minor) "." PQS_STRINGIFY(patch)

int main() {
  const std::string version = PRINTQUALITYSETTINGS_VERSION_STRING;
  const std::string numbers = PQS_NUMBERS(PRINTQUALITYSETTINGS_VERSION_MAJOR,
                                          PRINTQUALITYSETTINGS_VERSION_MINOR,
                                          PRINTQUALITYSETTINGS_VERSION_PATCH);
  if (version != EXPECTED_VERSION || numbers != version) {
    std::fprintf(stderr,
                 "consumer: version.h says %s (%s), the package says %s\n",
                 version.c_str(), numbers.c_str(), EXPECTED_VERSION);
    return 1;
  }

  auto stream = std::make_shared<kiv::vintra::lumo::ByteStream>();
  pqs::ImageMoireReductionMarshaller::Encode(
      stream, pqs::IMAGEMOIREREDUCTION_STRONGER, nullptr);
  const std::uint8_t* wire = stream->Read(4);
  const bool wire_form_ok =
      wire[0] == 3 && wire[1] == 0 && wire[2] == 0 && wire[3] == 0;
  pqs::ImageMoireReductionMarshaller::Encode(
      stream, pqs::IMAGEMOIREREDUCTION_STRONGER, nullptr);
  const auto decoded =
      pqs::ImageMoireReductionMarshaller::Decode(stream, nullptr);
  const std::string name = pqs::ToString(decoded);
  const auto parsed = pqs::FromString<pqs::ImageMoireReduction>(name);
  // The look-ups of a text and a number known only at run time.
  const auto looked_up = pqs::TryFromString<pqs::ImageMoireReduction>(name);
  const bool lookups_ok =
      looked_up == parsed &&
      !pqs::TryFromString<pqs::ImageMoireReduction>(name + " ") &&
      pqs::TryFromNumber<pqs::ImageMoireReduction>(
          static_cast<std::int32_t>(decoded)) == decoded &&
      pqs::IsEnumerator(decoded);
  if (!wire_form_ok || !lookups_ok || name != "IMAGEMOIREREDUCTION_STRONGER" ||
      parsed != pqs::IMAGEMOIREREDUCTION_STRONGER) {
    std::fprintf(stderr, "consumer: unexpected result '%s'\n", name.c_str());
    return 1;
  }
  std::printf("%s, version %s\n", name.c_str(), version.c_str());
  return 0;
}
