// The marshallers of the print-quality enumerations: each value is its
// 32-bit number, four bytes, least significant first.

#include "internal/fixed_width_marshaller.h"
#include "internal/settings_types.h"
#include "printqualitysettings/marshallers.h"

namespace kiv::iface::printqualitysettings {

// A type of the list without its class in marshallers.h fails here, at the
// definition of its members.
#define PRINTQUALITYSETTINGS_DEFINE_SETTING_MARSHALLER(Type, report_line) \
  PRINTQUALITYSETTINGS_DEFINE_FIXED_WIDTH_MARSHALLER(Type##Marshaller, Type)
PRINTQUALITYSETTINGS_FOR_EACH_SETTING(
    PRINTQUALITYSETTINGS_DEFINE_SETTING_MARSHALLER)
#undef PRINTQUALITYSETTINGS_DEFINE_SETTING_MARSHALLER

}  // namespace kiv::iface::printqualitysettings
