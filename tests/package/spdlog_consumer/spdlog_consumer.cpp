// A caller that logs the settings with spdlog: a value of each settings
// type, one outside its list and one padded to a width, each
// through printqualitysettings/fmt.h, as operator<< writes them.

#include <printqualitysettings/fmt.h>
#include <printqualitysettings/printqualitysettings.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>

namespace pqs = kiv::iface::printqualitysettings;

int main() {
  std::ostringstream logged;
  // The sink keeps a reference to `logged`, so the stream is declared first and outlives both sink
  // and logger.
  auto sink = std::make_shared<spdlog::sinks::ostream_sink_st>(logged);
  spdlog::logger logger("settings", sink);
  // Leaves the message text alone on each line; the default pattern would put a time, logger name
  // and level before it, and the comparison below would fail.
  logger.set_pattern("%v");

  logger.info("blackpoint {}", pqs::BLACKPOINTCOMPENSATION_ADOBE);
  logger.info("moire {}", pqs::IMAGEMOIREREDUCTION_STRONGER);
  logger.info("overprint {}", pqs::FORCEBLACKOVERPRINT_TEXT_AND_GRAPHICS);
  logger.info("overrule {}", pqs::OVERRULEEMBEDDEDPROFILEINTENT_OFF);
  // The name has 24 characters, so a width of 26 puts two spaces before it.
  logger.info("intent [{:>26}]", pqs::RENDERINGINTENT_ABSOLUTE);
  logger.info("received {}", static_cast<pqs::RenderingIntent>(16));

  // The first four lines take their names from operator<<, so they check that both ways of writing
  // agree; the padded and unknown ones are spelled out, which pins their exact text.
  std::ostringstream expected;
  expected << "blackpoint " << pqs::BLACKPOINTCOMPENSATION_ADOBE << '\n'
           << "moire " << pqs::IMAGEMOIREREDUCTION_STRONGER << '\n'
           << "overprint " << pqs::FORCEBLACKOVERPRINT_TEXT_AND_GRAPHICS << '\n'
           << "overrule " << pqs::OVERRULEEMBEDDEDPROFILEINTENT_OFF << '\n'
           << "intent [  RENDERINGINTENT_ABSOLUTE]\n"
           << "received unknown RenderingIntent\n";
  const std::string text = logged.str();
  if (text != expected.str()) {
    std::fprintf(stderr, "spdlog_consumer: logged\n%s\nexpected\n%s\n",
                 text.c_str(), expected.str().c_str());
    return 1;
  }
  std::fputs(text.c_str(), stdout);
  return 0;
}
