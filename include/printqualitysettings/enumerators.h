#ifndef PRINTQUALITYSETTINGS_ENUMERATORS_H_
#define PRINTQUALITYSETTINGS_ENUMERATORS_H_

// The enumerators of each settings type, at compile time, for callers that
// offer the choices (a menu, a command line's help) or visit them all, and
// the checked look-ups of a name or a number that may name none:
//
//   for (const auto& [value, name] : Enumerators<RenderingIntent>()) ...
//   static_assert(Enumerators<RenderingIntent>().size() == 4);
//   if (auto intent = TryFromString<RenderingIntent>(text)) Use(*intent);
//   if (auto intent = TryFromNumber<RenderingIntent>(number)) Use(*intent);
//   if (!IsEnumerator(intent)) ...
//
// Everything here is constexpr and inline: it adds nothing to the library's
// exports, and is the same list that the library's own names come from, so
// FromString, operator<< and fmt cannot disagree with it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

#include "printqualitysettings/enums.h"

namespace kiv::iface::printqualitysettings {

// One enumerator of the settings type E: its value and its name, the text
// that operator<< writes and FromString takes. `name` views a string literal,
// so name.data() is NUL-terminated.
template <typename E>
struct Enumerator {
  E value;
  std::string_view name;
};

namespace enumerators_internal {

// Name(value) is the name of each enumerator and an empty text for any other
// value; it says each name once, as the enumerator's identifier. An
// enumerator left out of its type's switch fails the build of the library,
// with a message that names the enumerator.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
#elif defined(_MSC_VER)
#pragma warning(push)
#pragma warning(error : 4062)
#endif

#define PRINTQUALITYSETTINGS_NAME_(enumerator) \
  case enumerator:                             \
    return #enumerator

constexpr std::string_view Name(BlackpointCompensation value) noexcept {
  switch (value) {
    PRINTQUALITYSETTINGS_NAME_(BLACKPOINTCOMPENSATION_OFF);
    PRINTQUALITYSETTINGS_NAME_(BLACKPOINTCOMPENSATION_ADOBE);
    PRINTQUALITYSETTINGS_NAME_(BLACKPOINTCOMPENSATION_KIV);
  }
  return {};
}

constexpr std::string_view Name(ImageMoireReduction value) noexcept {
  switch (value) {
    PRINTQUALITYSETTINGS_NAME_(IMAGEMOIREREDUCTION_OFF);
    PRINTQUALITYSETTINGS_NAME_(IMAGEMOIREREDUCTION_NORMAL);
    PRINTQUALITYSETTINGS_NAME_(IMAGEMOIREREDUCTION_STRONG);
    PRINTQUALITYSETTINGS_NAME_(IMAGEMOIREREDUCTION_STRONGER);
  }
  return {};
}

constexpr std::string_view Name(ForceBlackOverprint value) noexcept {
  switch (value) {
    PRINTQUALITYSETTINGS_NAME_(FORCEBLACKOVERPRINT_NONE);
    PRINTQUALITYSETTINGS_NAME_(FORCEBLACKOVERPRINT_TEXT);
    PRINTQUALITYSETTINGS_NAME_(FORCEBLACKOVERPRINT_TEXT_AND_GRAPHICS);
    PRINTQUALITYSETTINGS_NAME_(FORCEBLACKOVERPRINT_DISABLE_OVERPRINT_TEXT);
  }
  return {};
}

constexpr std::string_view Name(OverruleEmbeddedProfileIntent value) noexcept {
  switch (value) {
    PRINTQUALITYSETTINGS_NAME_(OVERRULEEMBEDDEDPROFILEINTENT_OFF);
    PRINTQUALITYSETTINGS_NAME_(OVERRULEEMBEDDEDPROFILEINTENT_RENDERING_INTENT);
    PRINTQUALITYSETTINGS_NAME_(
        OVERRULEEMBEDDEDPROFILEINTENT_PROFILE_AND_RENDERING_INTENT);
  }
  return {};
}

constexpr std::string_view Name(RenderingIntent value) noexcept {
  switch (value) {
    PRINTQUALITYSETTINGS_NAME_(RENDERINGINTENT_PERCEPTUAL);
    PRINTQUALITYSETTINGS_NAME_(RENDERINGINTENT_RELATIVE);
    PRINTQUALITYSETTINGS_NAME_(RENDERINGINTENT_SATURATION);
    PRINTQUALITYSETTINGS_NAME_(RENDERINGINTENT_ABSOLUTE);
  }
  return {};
}

#undef PRINTQUALITYSETTINGS_NAME_

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#elif defined(_MSC_VER)
#pragma warning(pop)
#endif

// The text of a value that is no enumerator of its type.
constexpr std::string_view UnknownText(BlackpointCompensation) noexcept {
  return "unknown BlackpointCompensation";
}
constexpr std::string_view UnknownText(ImageMoireReduction) noexcept {
  return "unknown ImageMoireReduction";
}
constexpr std::string_view UnknownText(ForceBlackOverprint) noexcept {
  return "unknown ForceBlackOverprint";
}
constexpr std::string_view UnknownText(OverruleEmbeddedProfileIntent) noexcept {
  return "unknown OverruleEmbeddedProfileIntent";
}
constexpr std::string_view UnknownText(RenderingIntent) noexcept {
  return "unknown RenderingIntent";
}

// Whether E is a settings type: one that Name has an overload for, exactly.
template <typename E, typename = void>
struct IsSettingsType : std::false_type {};
template <typename E>
struct IsSettingsType<
    E,
    std::enable_if_t<
        std::is_enum_v<E> && !std::is_const_v<E> && !std::is_volatile_v<E>,
        decltype(static_cast<std::string_view (*)(E) noexcept>(&Name), void())>>
    : std::true_type {};

// The enumerators are numbered from 0 without a gap, so the names from 0 up
// to the first value without one are all of them.
template <typename E>
constexpr std::size_t Count() noexcept {
  std::size_t count = 0;
  while (!Name(static_cast<E>(static_cast<std::int32_t>(count))).empty()) {
    ++count;
  }
  return count;
}

}  // namespace enumerators_internal

// The enumerators of the settings type E, in the order of their values,
// which is their wire order: element i has the value i. Usable in constant
// expressions; for any other type it is a compile error.
template <typename E>
constexpr auto Enumerators() noexcept {
  if constexpr (enumerators_internal::IsSettingsType<E>::value) {
    std::array<Enumerator<E>, enumerators_internal::Count<E>()> list{};
    for (std::size_t i = 0; i < list.size(); ++i) {
      const auto value = static_cast<E>(static_cast<std::int32_t>(i));
      list[i] = {value, enumerators_internal::Name(value)};
    }
    return list;
  } else {
    static_assert(enumerators_internal::IsSettingsType<E>::value,
                  "Enumerators<E>() is provided for the print-quality "
                  "settings types only (printqualitysettings/enums.h), each "
                  "with its Name switch in printqualitysettings/enumerators.h");
    // An empty list, so that this message is the only error of a caller
    // such as TryFromString<E>.
    return std::array<Enumerator<E>, 0>{};
  }
}

namespace enumerators_internal {

// The list, made once for code that reads it at run time.
template <typename E>
inline constexpr auto kEnumerators = Enumerators<E>();

}  // namespace enumerators_internal

// The checked look-ups. Each answers "is this one of E's enumerators?" and
// yields the enumerator if it is, without a fatal report, an exception or an
// allocation; none of them changes anything. They are named after the
// operations they stand beside: TryFromString is FromString that yields
// none instead of reporting, TryFromNumber the same for a wire number, and
// IsEnumerator asks of a value what Enumerators<E>() lists. Usable in
// constant expressions; for any type but a settings type, a compile error
// with the message of Enumerators<E>().

// The enumerator of E whose name is exactly `text`, as FromString matches
// it: same length, same bytes, case-sensitive, nothing trimmed, an embedded
// NUL an ordinary character. Any other text yields std::nullopt.
template <typename E>
constexpr std::optional<E> TryFromString(std::string_view text) noexcept {
  for (const Enumerator<E>& enumerator :
       enumerators_internal::kEnumerators<E>) {
    if (enumerator.name == text) return enumerator.value;
  }
  return std::nullopt;
}

// The enumerator of E with the wire number `number`, or std::nullopt for a
// number that is none of E's (Decode yields such values unchanged).
template <typename E>
constexpr std::optional<E> TryFromNumber(std::int32_t number) noexcept {
  const auto& list = enumerators_internal::kEnumerators<E>;
  if (number < 0 || static_cast<std::size_t>(number) >= list.size()) {
    return std::nullopt;
  }
  return list[static_cast<std::size_t>(number)].value;
}

// Whether `value` is one of E's enumerators; false for the other 32-bit
// values a variable of E may hold, which operator<< writes as
// "unknown <Type>".
template <typename E>
constexpr bool IsEnumerator(E value) noexcept {
  return TryFromNumber<E>(static_cast<std::int32_t>(value)).has_value();
}

namespace enumerators_internal {

// The text that operator<< writes for `value`: its name, or its type's text
// for values outside the list. It views a string literal.
template <typename E>
constexpr std::string_view Text(E value) noexcept {
  if (!IsEnumerator(value)) return UnknownText(value);
  return kEnumerators<E>[static_cast<std::size_t>(value)].name;
}

}  // namespace enumerators_internal
}  // namespace kiv::iface::printqualitysettings

#endif  // PRINTQUALITYSETTINGS_ENUMERATORS_H_
