#ifndef PRINTQUALITYSETTINGS_SRC_INTERNAL_ENUM_TABLE_H_
#define PRINTQUALITYSETTINGS_SRC_INTERNAL_ENUM_TABLE_H_

// The one place that knows each enumeration's texts. The stream insertion,
// FromString, the fatal report and the tools all read these tables, so a
// type differs from another only in its row here.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "printqualitysettings/enums.h"

namespace kiv::iface::printqualitysettings::internal {

// EnumTable<E> has, for each print-quality enumeration E:
//   kTypeName     the type's name, as in the source
//   kNames        the enumerators' names, indexed by value
//   kUnknown      the text of any value that is no enumerator
//   kReportFormat the fatal report's message, with one %s for the bad text
//   kReportLine   the line the fatal report names
// Every text views a string literal, so .data() is NUL-terminated.
template <typename E>
struct EnumTable;

template <>
struct EnumTable<BlackpointCompensation> {
  static constexpr std::string_view kTypeName = "BlackpointCompensation";
  static constexpr std::array<std::string_view, 3> kNames = {
      "BLACKPOINTCOMPENSATION_OFF",
      "BLACKPOINTCOMPENSATION_ADOBE",
      "BLACKPOINTCOMPENSATION_KIV",
  };
  static constexpr std::string_view kUnknown = "unknown BlackpointCompensation";
  static constexpr std::string_view kReportFormat =
      "Value is not a BlackpointCompensation: %s";
  static constexpr int kReportLine = 236;
};

template <>
struct EnumTable<ImageMoireReduction> {
  static constexpr std::string_view kTypeName = "ImageMoireReduction";
  static constexpr std::array<std::string_view, 4> kNames = {
      "IMAGEMOIREREDUCTION_OFF",
      "IMAGEMOIREREDUCTION_NORMAL",
      "IMAGEMOIREREDUCTION_STRONG",
      "IMAGEMOIREREDUCTION_STRONGER",
  };
  static constexpr std::string_view kUnknown = "unknown ImageMoireReduction";
  static constexpr std::string_view kReportFormat =
      "Value is not a ImageMoireReduction: %s";
  static constexpr int kReportLine = 273;
};

template <>
struct EnumTable<ForceBlackOverprint> {
  static constexpr std::string_view kTypeName = "ForceBlackOverprint";
  static constexpr std::array<std::string_view, 4> kNames = {
      "FORCEBLACKOVERPRINT_NONE",
      "FORCEBLACKOVERPRINT_TEXT",
      "FORCEBLACKOVERPRINT_TEXT_AND_GRAPHICS",
      "FORCEBLACKOVERPRINT_DISABLE_OVERPRINT_TEXT",
  };
  static constexpr std::string_view kUnknown = "unknown ForceBlackOverprint";
  static constexpr std::string_view kReportFormat =
      "Value is not a ForceBlackOverprint: %s";
  static constexpr int kReportLine = 310;
};

template <>
struct EnumTable<OverruleEmbeddedProfileIntent> {
  static constexpr std::string_view kTypeName = "OverruleEmbeddedProfileIntent";
  static constexpr std::array<std::string_view, 3> kNames = {
      "OVERRULEEMBEDDEDPROFILEINTENT_OFF",
      "OVERRULEEMBEDDEDPROFILEINTENT_RENDERING_INTENT",
      "OVERRULEEMBEDDEDPROFILEINTENT_PROFILE_AND_RENDERING_INTENT",
  };
  static constexpr std::string_view kUnknown =
      "unknown OverruleEmbeddedProfileIntent";
  static constexpr std::string_view kReportFormat =
      "Value is not a OverruleEmbeddedProfileIntent: %s";
  static constexpr int kReportLine = 342;
};

template <>
struct EnumTable<RenderingIntent> {
  static constexpr std::string_view kTypeName = "RenderingIntent";
  static constexpr std::array<std::string_view, 4> kNames = {
      "RENDERINGINTENT_PERCEPTUAL",
      "RENDERINGINTENT_RELATIVE",
      "RENDERINGINTENT_SATURATION",
      "RENDERINGINTENT_ABSOLUTE",
  };
  static constexpr std::string_view kUnknown = "unknown RenderingIntent";
  static constexpr std::string_view kReportFormat =
      "Value is not a RenderingIntent: %s";
  static constexpr int kReportLine = 379;
};

// Each table has exactly one name per enumerator of its type.
static_assert(EnumTable<BlackpointCompensation>::kNames.size() ==
              BLACKPOINTCOMPENSATION_KIV + 1);
static_assert(EnumTable<ImageMoireReduction>::kNames.size() ==
              IMAGEMOIREREDUCTION_STRONGER + 1);
static_assert(EnumTable<ForceBlackOverprint>::kNames.size() ==
              FORCEBLACKOVERPRINT_DISABLE_OVERPRINT_TEXT + 1);
static_assert(EnumTable<OverruleEmbeddedProfileIntent>::kNames.size() ==
              OVERRULEEMBEDDEDPROFILEINTENT_PROFILE_AND_RENDERING_INTENT + 1);
static_assert(EnumTable<RenderingIntent>::kNames.size() ==
              RENDERINGINTENT_ABSOLUTE + 1);

// The five types in their fixed order, for code that visits all of them.
using AllEnums =
    std::tuple<BlackpointCompensation, ImageMoireReduction, ForceBlackOverprint,
               OverruleEmbeddedProfileIntent, RenderingIntent>;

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

// Whether the kLength bytes at `a` and at `b` are equal. For a constant
// length of 8 or more the compiler unrolls this into a few word loads and no
// branch: every word is compared, the last one overlapping its neighbour.
template <std::size_t kLength>
bool BytesEqual(const char* a, const char* b) noexcept {
  if constexpr (kLength < sizeof(std::uint64_t)) {
    return std::char_traits<char>::compare(a, b, kLength) == 0;
  } else {
    const auto word = [](const char* at) {
      std::uint64_t bits;
      std::memcpy(&bits, at, sizeof(bits));
      return bits;
    };
    std::uint64_t difference = 0;
    for (std::size_t at = 0; at + sizeof(std::uint64_t) < kLength;
         at += sizeof(std::uint64_t)) {
      difference |= word(a + at) ^ word(b + at);
    }
    const std::size_t last = kLength - sizeof(std::uint64_t);
    difference |= word(a + last) ^ word(b + last);
    return difference == 0;
  }
}

// Whether `text` is name `kNumber` of E, compared at the name's constant
// length.
template <typename E, std::size_t kNumber>
bool IsName(std::string_view text) noexcept {
  constexpr std::string_view kName = EnumTable<E>::kNames[kNumber];
  return text.size() == kName.size() &&
         BytesEqual<kName.size()>(text.data(), kName.data());
}

template <typename E, std::size_t... I>
std::optional<E> FindByName(std::string_view text,
                            std::index_sequence<I...>) noexcept {
  std::optional<E> found;
  static_cast<void>(
      ((IsName<E, I>(text) && (found = static_cast<E>(I), true)) || ...));
  return found;
}

// The enumerator whose name is exactly `text`, if any. Each name is compared
// inline at its own length; against a name of another length that is one
// comparison of the lengths.
template <typename E>
std::optional<E> FindByName(std::string_view text) noexcept {
  return FindByName<E>(text,
                       std::make_index_sequence<EnumTable<E>::kNames.size()>());
}

// Whether `text` is `prefix`, then `middle`, then `suffix`.
constexpr bool IsConcatenation(std::string_view text, std::string_view prefix,
                               std::string_view middle,
                               std::string_view suffix) noexcept {
  return text.size() == prefix.size() + middle.size() + suffix.size() &&
         text.substr(0, prefix.size()) == prefix &&
         text.substr(prefix.size(), middle.size()) == middle &&
         text.substr(prefix.size() + middle.size()) == suffix;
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

// Ties each row's texts to its type name, so that a row cannot drift.
template <typename E>
constexpr bool RowIsConsistent() noexcept {
  using Table = EnumTable<E>;
  for (std::string_view name : Table::kNames) {
    if (!HasEnumeratorPrefix(name, Table::kTypeName)) return false;
  }
  return IsConcatenation(Table::kUnknown, "unknown ", Table::kTypeName, "") &&
         IsConcatenation(Table::kReportFormat, "Value is not a ",
                         Table::kTypeName, ": %s");
}

template <typename... E>
constexpr bool AllRowsAreConsistent(std::tuple<E...>*) noexcept {
  return (RowIsConsistent<E>() && ...);
}
static_assert(AllRowsAreConsistent(static_cast<AllEnums*>(nullptr)));

}  // namespace kiv::iface::printqualitysettings::internal

#endif  // PRINTQUALITYSETTINGS_SRC_INTERNAL_ENUM_TABLE_H_
