// A caller that logs the settings with fmt: every enumerator of every
// settings type, and a value outside a list, formatted through
// printqualitysettings/fmt.h as operator<< writes them, the list taken from
// Enumerators<E>() at compile time.

#include <printqualitysettings/fmt.h>
#include <printqualitysettings/printqualitysettings.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace pqs = kiv::iface::printqualitysettings;

namespace {

template <typename E>
bool FormatsAsTheStreamDoes(E value) {
  std::ostringstream stream;
  stream << value;
  const std::string formatted = fmt::format("{}", value);
  if (formatted != stream.str()) {
    std::fprintf(stderr, "fmt_consumer: fmt gives '%s', the stream '%s'\n",
                 formatted.c_str(), stream.str().c_str());
    return false;
  }
  return true;
}

template <typename E>
bool FormatsEveryValue() {
  constexpr auto kList = pqs::Enumerators<E>();
  static_assert(!kList.empty());
  bool ok = FormatsAsTheStreamDoes(static_cast<E>(kList.size()));
  for (const auto& enumerator : kList) {
    ok = FormatsAsTheStreamDoes(enumerator.value) && ok;
  }
  return ok;
}

}  // namespace

int main() {
  // Each type tried, whichever fails first.
  bool ok = FormatsEveryValue<pqs::BlackpointCompensation>();
  ok = FormatsEveryValue<pqs::ImageMoireReduction>() && ok;
  ok = FormatsEveryValue<pqs::ForceBlackOverprint>() && ok;
  ok = FormatsEveryValue<pqs::OverruleEmbeddedProfileIntent>() && ok;
  ok = FormatsEveryValue<pqs::RenderingIntent>() && ok;
  const std::string centred =
      fmt::format(FMT_STRING("{:*^40}"), pqs::RENDERINGINTENT_ABSOLUTE);
  if (centred != "********RENDERINGINTENT_ABSOLUTE********") {
    std::fprintf(stderr, "fmt_consumer: centred '%s'\n", centred.c_str());
    ok = false;
  }
  if (!ok) return 1;
  std::printf("%s\n", centred.c_str());
  return 0;
}
