#ifndef PRINTQUALITYSETTINGS_SRC_INTERNAL_ENUM_TABLE_H_
#define PRINTQUALITYSETTINGS_SRC_INTERNAL_ENUM_TABLE_H_

// The one place that knows each enumeration's texts. The stream insertion,
// FromString, the fatal report and the tools all read these tables, so a
// type differs from another only in its row of the settings list and its
// name table here.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>

#include "internal/settings_types.h"
#include "printqualitysettings/enums.h"

namespace kiv::iface::printqualitysettings::internal {

// The name tables: the name of each enumerator, and an empty text for any
// other value. An enumerator left out of its type's switch fails the build
// of every file that includes this one, with a message that names the
// enumerator and the table's function.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wswitch"
#elif defined(_MSC_VER)
#pragma warning(push)
#pragma warning(error : 4062)
#endif

constexpr std::string_view EnumeratorName(BlackpointCompensation value) {
  switch (value) {
    case BLACKPOINTCOMPENSATION_OFF:
      return "BLACKPOINTCOMPENSATION_OFF";
    case BLACKPOINTCOMPENSATION_ADOBE:
      return "BLACKPOINTCOMPENSATION_ADOBE";
    case BLACKPOINTCOMPENSATION_KIV:
      return "BLACKPOINTCOMPENSATION_KIV";
  }
  return {};
}

constexpr std::string_view EnumeratorName(ImageMoireReduction value) {
  switch (value) {
    case IMAGEMOIREREDUCTION_OFF:
      return "IMAGEMOIREREDUCTION_OFF";
    case IMAGEMOIREREDUCTION_NORMAL:
      return "IMAGEMOIREREDUCTION_NORMAL";
    case IMAGEMOIREREDUCTION_STRONG:
      return "IMAGEMOIREREDUCTION_STRONG";
    case IMAGEMOIREREDUCTION_STRONGER:
      return "IMAGEMOIREREDUCTION_STRONGER";
  }
  return {};
}

constexpr std::string_view EnumeratorName(ForceBlackOverprint value) {
  switch (value) {
    case FORCEBLACKOVERPRINT_NONE:
      return "FORCEBLACKOVERPRINT_NONE";
    case FORCEBLACKOVERPRINT_TEXT:
      return "FORCEBLACKOVERPRINT_TEXT";
    case FORCEBLACKOVERPRINT_TEXT_AND_GRAPHICS:
      return "FORCEBLACKOVERPRINT_TEXT_AND_GRAPHICS";
    case FORCEBLACKOVERPRINT_DISABLE_OVERPRINT_TEXT:
      return "FORCEBLACKOVERPRINT_DISABLE_OVERPRINT_TEXT";
  }
  return {};
}

constexpr std::string_view EnumeratorName(OverruleEmbeddedProfileIntent value) {
  switch (value) {
    case OVERRULEEMBEDDEDPROFILEINTENT_OFF:
      return "OVERRULEEMBEDDEDPROFILEINTENT_OFF";
    case OVERRULEEMBEDDEDPROFILEINTENT_RENDERING_INTENT:
      return "OVERRULEEMBEDDEDPROFILEINTENT_RENDERING_INTENT";
    case OVERRULEEMBEDDEDPROFILEINTENT_PROFILE_AND_RENDERING_INTENT:
      return "OVERRULEEMBEDDEDPROFILEINTENT_PROFILE_AND_RENDERING_INTENT";
  }
  return {};
}

constexpr std::string_view EnumeratorName(RenderingIntent value) {
  switch (value) {
    case RENDERINGINTENT_PERCEPTUAL:
      return "RENDERINGINTENT_PERCEPTUAL";
    case RENDERINGINTENT_RELATIVE:
      return "RENDERINGINTENT_RELATIVE";
    case RENDERINGINTENT_SATURATION:
      return "RENDERINGINTENT_SATURATION";
    case RENDERINGINTENT_ABSOLUTE:
      return "RENDERINGINTENT_ABSOLUTE";
  }
  return {};
}

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#elif defined(_MSC_VER)
#pragma warning(pop)
#endif

// The enumerators are numbered from 0 without a gap, so the names from 0 up
// to the first value without one are all of them.
template <typename E>
constexpr std::size_t EnumeratorCount() noexcept {
  std::size_t count = 0;
  while (!EnumeratorName(static_cast<E>(count)).empty()) ++count;
  return count;
}

template <typename E>
constexpr std::array<std::string_view, EnumeratorCount<E>()>
NamesByValue() noexcept {
  std::array<std::string_view, EnumeratorCount<E>()> names{};
  for (std::size_t i = 0; i < names.size(); ++i) {
    names[i] = EnumeratorName(static_cast<E>(i));
  }
  return names;
}

// EnumTable<E> has, for each print-quality enumeration E:
//   kTypeName     the type's name, as in the source
//   kNames        the enumerators' names, indexed by value
//   kUnknown      the text of any value that is no enumerator
//   kReportFormat the fatal report's message, with one %s for the bad text
//   kReportLine   the line the fatal report names
// Every text views a string literal, so .data() is NUL-terminated.
template <typename E>
struct EnumTable;

#define PRINTQUALITYSETTINGS_ENUM_TABLE(Type, report_line)         \
  template <>                                                      \
  struct EnumTable<Type> {                                         \
    static constexpr std::string_view kTypeName = #Type;           \
    static constexpr auto kNames = NamesByValue<Type>();           \
    static constexpr std::string_view kUnknown = "unknown " #Type; \
    static constexpr std::string_view kReportFormat =              \
        "Value is not a " #Type ": %s";                            \
    static constexpr int kReportLine = report_line;                \
  };
PRINTQUALITYSETTINGS_FOR_EACH_SETTING(PRINTQUALITYSETTINGS_ENUM_TABLE)
#undef PRINTQUALITYSETTINGS_ENUM_TABLE

// The settings types in the list's order, for code that visits all of them.
#define PRINTQUALITYSETTINGS_AS_TUPLE(Type, report_line) std::tuple<Type>(),
using AllEnums = decltype(std::tuple_cat(PRINTQUALITYSETTINGS_FOR_EACH_SETTING(
    PRINTQUALITYSETTINGS_AS_TUPLE) std::tuple<>()));
#undef PRINTQUALITYSETTINGS_AS_TUPLE

// Shared texts of the fatal report for a text that names no enumerator.
inline constexpr int kReportCode = 1;
inline constexpr int kReportSubcode = 11504;
inline constexpr const char* kReportFile = "src\\printqualitysettings_toString";
inline constexpr const char* kReportFunction =
    "kiv::iface::printqualitysettings::FromString";
inline constexpr const char* kReportComponent = "PRINTQUALITYSETTINGS";

// The name of `value`, or the type's text for values outside its list.
template <typename E>
constexpr std::string_view NameOf(E value) noexcept {
  const auto& names = EnumTable<E>::kNames;
  const auto number = static_cast<std::int32_t>(value);
  if (number < 0 || static_cast<std::size_t>(number) >= names.size()) {
    return EnumTable<E>::kUnknown;
  }
  return names[static_cast<std::size_t>(number)];
}

// The enumerator whose name is exactly `text`, if any.
template <typename E>
constexpr std::optional<E> FindByName(std::string_view text) noexcept {
  const auto& names = EnumTable<E>::kNames;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == text) return static_cast<E>(i);
  }
  return std::nullopt;
}

// Whether `name` is the type name in upper case, an underscore and a choice.
constexpr bool HasEnumeratorPrefix(std::string_view name,
                                   std::string_view type_name) noexcept {
  if (name.size() <= type_name.size() + 1) return false;
  for (std::size_t i = 0; i < type_name.size(); ++i) {
    const char c = type_name[i];
    const char upper =
        c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    if (name[i] != upper) return false;
  }
  return name[type_name.size()] == '_';
}

// Every name of a table carries its type's name, so that a case pasted into
// the wrong table cannot stay there.
template <typename E>
constexpr bool NamesCarryTheirTypeName() noexcept {
  using Table = EnumTable<E>;
  if (Table::kNames.empty()) return false;
  for (std::string_view name : Table::kNames) {
    if (!HasEnumeratorPrefix(name, Table::kTypeName)) return false;
  }
  return true;
}

#define PRINTQUALITYSETTINGS_CHECK_NAMES(Type, report_line) \
  static_assert(NamesCarryTheirTypeName<Type>(),            \
                "EnumeratorName(" #Type                     \
                ") is empty at 0 or has a name without the prefix of " #Type);
PRINTQUALITYSETTINGS_FOR_EACH_SETTING(PRINTQUALITYSETTINGS_CHECK_NAMES)
#undef PRINTQUALITYSETTINGS_CHECK_NAMES

}  // namespace kiv::iface::printqualitysettings::internal

#endif  // PRINTQUALITYSETTINGS_SRC_INTERNAL_ENUM_TABLE_H_
