// The marshallers of the five print-quality enumerations: each value is its
// 32-bit number, four bytes, least significant first.

#include "internal/fixed_width_marshaller.h"

namespace kiv::iface::printqualitysettings {

static_assert(internal::kWireWidth<RenderingIntent> == 4);

template class FixedWidthMarshaller<BlackpointCompensation>;
template class FixedWidthMarshaller<ImageMoireReduction>;
template class FixedWidthMarshaller<ForceBlackOverprint>;
template class FixedWidthMarshaller<OverruleEmbeddedProfileIntent>;
template class FixedWidthMarshaller<RenderingIntent>;

}  // namespace kiv::iface::printqualitysettings
