// Code that must not compile. Each case is built on its own, with
// REFUSED_<case> defined, and its test expects the compiler's message (see
// CMakeLists.txt beside it); without a case the file compiles, so that a
// failure comes from the case alone.

#include <cstdint>
#include <string_view>

// A type with a switch of its own that names nothing, declared before the
// headers' templates look for one: its list is empty.
namespace kiv::iface::printqualitysettings {
enum EmptySetting : std::int32_t { EMPTYSETTING_FIRST };
namespace enumerators_internal {
constexpr std::string_view Name(EmptySetting /*value*/) noexcept { return ""; }
}  // namespace enumerators_internal
}  // namespace kiv::iface::printqualitysettings

#include "printqualitysettings/enumerators.h"

#if defined(REFUSED_WITH_FMT)
#include "printqualitysettings/fmt.h"
#endif

namespace pqs = kiv::iface::printqualitysettings;

namespace {

enum NotASetting : int { kNotASetting };

[[maybe_unused]] void Refused() {
#if defined(REFUSED_ENUMERATORS_OF_AN_OTHER_ENUM)
  pqs::Enumerators<NotASetting>();
#elif defined(REFUSED_ENUMERATORS_OF_INT)
  pqs::Enumerators<int>();
#elif defined(REFUSED_ENUMERATORS_OF_A_CONST_SETTING)
  pqs::Enumerators<const pqs::RenderingIntent>();
#elif defined(REFUSED_TRY_FROM_STRING_OF_INT)
  static_cast<void>(pqs::TryFromString<int>("0"));
#elif defined(REFUSED_TRY_FROM_NUMBER_OF_AN_OTHER_ENUM)
  static_cast<void>(pqs::TryFromNumber<NotASetting>(0));
#elif defined(REFUSED_IS_ENUMERATOR_OF_INT)
  static_cast<void>(pqs::IsEnumerator(0));
#elif defined(REFUSED_FMT_TYPE_D)
  static_cast<void>(
      fmt::format(FMT_STRING("{:d}"), pqs::RENDERINGINTENT_ABSOLUTE));
#elif defined(REFUSED_FMT_PRECISION)
  static_cast<void>(
      fmt::format(FMT_STRING("{:>30.3}"), pqs::RENDERINGINTENT_ABSOLUTE));
#elif defined(REFUSED_FMT_DEBUG_TYPE)
  static_cast<void>(
      fmt::format(FMT_STRING("{:?}"), pqs::RENDERINGINTENT_ABSOLUTE));
#else
  static_assert(pqs::Enumerators<pqs::RenderingIntent>().size() == 4);
  static_assert(
      pqs::TryFromString<pqs::RenderingIntent>("RENDERINGINTENT_ABSOLUTE") ==
      pqs::RENDERINGINTENT_ABSOLUTE);
  static_assert(
      pqs::IsEnumerator(*pqs::TryFromNumber<pqs::RenderingIntent>(3)));
  // A switch without a name at 0 has an empty list.
  static_assert(pqs::Enumerators<pqs::EmptySetting>().empty());
#if defined(REFUSED_WITH_FMT)
  static_cast<void>(
      fmt::format(FMT_STRING("{:*^40}"), pqs::RENDERINGINTENT_ABSOLUTE));
#endif
#endif
}

}  // namespace
