#ifndef PRINTQUALITYSETTINGS_SRC_INTERNAL_MARSHALLER_OF_H_
#define PRINTQUALITYSETTINGS_SRC_INTERNAL_MARSHALLER_OF_H_

// MarshallerOf<T>::type is the marshaller class of the wire type T and
// MarshallerOf<T>::kName its name, for code that handles the eleven wire
// types generically (tests, tools, benchmarks).

#include <string>
#include <string_view>

#include "internal/basic_marshallers.h"
#include "printqualitysettings/enums.h"
#include "printqualitysettings/marshallers.h"

namespace kiv::iface::printqualitysettings::internal {

template <typename T>
struct MarshallerOf;  // Only the eleven wire types have one.

#define PRINTQUALITYSETTINGS_MARSHALLER_OF(T, Marshaller)  \
  template <>                                              \
  struct MarshallerOf<T> {                                 \
    using type = Marshaller;                               \
    static constexpr std::string_view kName = #Marshaller; \
  }
PRINTQUALITYSETTINGS_MARSHALLER_OF(BlackpointCompensation,
                                   BlackpointCompensationMarshaller);
PRINTQUALITYSETTINGS_MARSHALLER_OF(ImageMoireReduction,
                                   ImageMoireReductionMarshaller);
PRINTQUALITYSETTINGS_MARSHALLER_OF(ForceBlackOverprint,
                                   ForceBlackOverprintMarshaller);
PRINTQUALITYSETTINGS_MARSHALLER_OF(OverruleEmbeddedProfileIntent,
                                   OverruleEmbeddedProfileIntentMarshaller);
PRINTQUALITYSETTINGS_MARSHALLER_OF(RenderingIntent, RenderingIntentMarshaller);
PRINTQUALITYSETTINGS_MARSHALLER_OF(bool, BoolMarshaller);
PRINTQUALITYSETTINGS_MARSHALLER_OF(unsigned char, UnsignedCharMarshaller);
PRINTQUALITYSETTINGS_MARSHALLER_OF(int, IntMarshaller);
PRINTQUALITYSETTINGS_MARSHALLER_OF(long long, LongLongMarshaller);
PRINTQUALITYSETTINGS_MARSHALLER_OF(double, DoubleMarshaller);
PRINTQUALITYSETTINGS_MARSHALLER_OF(std::string, StringMarshaller);
#undef PRINTQUALITYSETTINGS_MARSHALLER_OF

template <typename T>
using MarshallerOfT = typename MarshallerOf<T>::type;

}  // namespace kiv::iface::printqualitysettings::internal

#endif  // PRINTQUALITYSETTINGS_SRC_INTERNAL_MARSHALLER_OF_H_
