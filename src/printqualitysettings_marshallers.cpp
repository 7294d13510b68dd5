// The marshallers of the five print-quality enumerations: each value is its
// 32-bit number, four bytes, least significant first.

#include "internal/fixed_width_marshaller.h"
#include "printqualitysettings/marshallers.h"

namespace kiv::iface::printqualitysettings {

static_assert(internal::kWireWidth<BlackpointCompensation> == 4 &&
              internal::kWireWidth<ImageMoireReduction> == 4 &&
              internal::kWireWidth<ForceBlackOverprint> == 4 &&
              internal::kWireWidth<OverruleEmbeddedProfileIntent> == 4 &&
              internal::kWireWidth<RenderingIntent> == 4);

PRINTQUALITYSETTINGS_DEFINE_FIXED_WIDTH_MARSHALLER(
    BlackpointCompensationMarshaller, BlackpointCompensation)
PRINTQUALITYSETTINGS_DEFINE_FIXED_WIDTH_MARSHALLER(
    ImageMoireReductionMarshaller, ImageMoireReduction)
PRINTQUALITYSETTINGS_DEFINE_FIXED_WIDTH_MARSHALLER(
    ForceBlackOverprintMarshaller, ForceBlackOverprint)
PRINTQUALITYSETTINGS_DEFINE_FIXED_WIDTH_MARSHALLER(
    OverruleEmbeddedProfileIntentMarshaller, OverruleEmbeddedProfileIntent)
PRINTQUALITYSETTINGS_DEFINE_FIXED_WIDTH_MARSHALLER(RenderingIntentMarshaller,
                                                   RenderingIntent)

}  // namespace kiv::iface::printqualitysettings
