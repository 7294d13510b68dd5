#ifndef PRINTQUALITYSETTINGS_SRC_INTERNAL_MARSHALLER_OF_H_
#define PRINTQUALITYSETTINGS_SRC_INTERNAL_MARSHALLER_OF_H_

// MarshallerOf<T>::type is the marshaller class of the wire type T and
// MarshallerOf<T>::kName its name, for code that handles every wire type
// generically (tests, tools, benchmarks).

#include <string>
#include <string_view>

#include "internal/basic_marshallers.h"
#include "internal/settings_types.h"
#include "printqualitysettings/enums.h"
#include "printqualitysettings/marshallers.h"

namespace kiv::iface::printqualitysettings::internal {

template <typename T>
struct MarshallerOf;  // Only the wire types have one.

#define PRINTQUALITYSETTINGS_MARSHALLER_OF(T, Marshaller)  \
  template <>                                              \
  struct MarshallerOf<T> {                                 \
    using type = Marshaller;                               \
    static constexpr std::string_view kName = #Marshaller; \
  }
#define PRINTQUALITYSETTINGS_SETTING_MARSHALLER_OF(Type, report_line) \
  PRINTQUALITYSETTINGS_MARSHALLER_OF(Type, Type##Marshaller);
PRINTQUALITYSETTINGS_FOR_EACH_SETTING(
    PRINTQUALITYSETTINGS_SETTING_MARSHALLER_OF)
#undef PRINTQUALITYSETTINGS_SETTING_MARSHALLER_OF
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
