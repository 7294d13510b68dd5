// Code that must not compile. Each case is built on its own, with
// REFUSED_<case> defined, and its test expects the compiler's message (see
// CMakeLists.txt beside it); without a case the file compiles, so that a
// failure comes from the case alone.

#include <cstdint>
#include <string_view>

// A type with a switch of its own, declared before the headers' templates
// look for one: the library's checks of a type's list refuse its names.
namespace kiv::iface::printqualitysettings {
enum CheckedSetting : std::int32_t { CHECKEDSETTING_FIRST, OTHER_SECOND };
namespace enumerators_internal {
constexpr std::string_view Name(CheckedSetting value) noexcept;
}  // namespace enumerators_internal
}  // namespace kiv::iface::printqualitysettings

#include "printqualitysettings/enumerators.h"

#if defined(REFUSED_WITH_FMT)
#include "printqualitysettings/fmt.h"
#endif

#include "internal/enum_table.h"

namespace kiv::iface::printqualitysettings {
// A switch without a name, unless the case asks for names.
constexpr std::string_view enumerators_internal::Name(
    CheckedSetting value) noexcept {
#if defined(REFUSED_CHECK_OF_A_NAME_WITHOUT_ITS_TYPE)
  switch (value) {
    case CHECKEDSETTING_FIRST:
      return "CHECKEDSETTING_FIRST";
    case OTHER_SECOND:
      return "OTHER_SECOND";
  }
#else
  static_cast<void>(value);
#endif
  return "";
}

namespace internal {
template <>
struct EnumTable<CheckedSetting> {
  static constexpr std::string_view kTypeName = "CheckedSetting";
  static constexpr std::string_view kUnknown = "unknown CheckedSetting";
};
#if defined(REFUSED_CHECK_OF_AN_EMPTY_LIST) || \
    defined(REFUSED_CHECK_OF_A_NAME_WITHOUT_ITS_TYPE)
static_assert(NamesCarryTheirTypeName<CheckedSetting>(),
              "the check refuses the names of CheckedSetting");
#endif
}  // namespace internal
}  // namespace kiv::iface::printqualitysettings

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
  static_assert(pqs::Enumerators<pqs::CheckedSetting>().empty());
#if defined(REFUSED_WITH_FMT)
  static_cast<void>(
      fmt::format(FMT_STRING("{:*^40}"), pqs::RENDERINGINTENT_ABSOLUTE));
#endif
#endif
}

}  // namespace
