#ifndef PRINTQUALITYSETTINGS_TESTS_SUPPORT_EXPECTED_ENUM_TEXTS_H_
#define PRINTQUALITYSETTINGS_TESTS_SUPPORT_EXPECTED_ENUM_TEXTS_H_

// Test support: what each print-quality enumeration must show, written out by
// hand rather than taken from the library's tables, so that a wrong table
// cannot hide itself. Used by the tests and the fuzzers.

#include <array>
#include <cstddef>
#include <string_view>
#include <utility>

#include "printqualitysettings/enums.h"

namespace printqualitysettings_test {

template <typename E>
struct Named {
  E value;
  std::string_view name;
};

// The rows as a std::array, its length taken from them.
template <typename T, std::size_t N, std::size_t... I>
constexpr std::array<T, N> ToArray(const T (&rows)[N],
                                   std::index_sequence<I...>) {
  return {{rows[I]...}};
}
template <typename T, std::size_t N>
constexpr std::array<T, N> ToArray(const T (&rows)[N]) {
  return ToArray(rows, std::make_index_sequence<N>());
}

// ExpectedTexts<E> has: kNamed, every enumerator with its name in list order
// (made from kRows);
// kUnknown, the text of a value outside the list; kFormat and kLine, the
// fatal report's format and line; kZero, the enumerator with value 0.
template <typename E>
struct ExpectedTexts;

namespace pqs = kiv::iface::printqualitysettings;

template <>
struct ExpectedTexts<pqs::BlackpointCompensation> {
  static constexpr Named<pqs::BlackpointCompensation> kRows[] = {
      {pqs::BLACKPOINTCOMPENSATION_OFF, "BLACKPOINTCOMPENSATION_OFF"},
      {pqs::BLACKPOINTCOMPENSATION_ADOBE, "BLACKPOINTCOMPENSATION_ADOBE"},
      {pqs::BLACKPOINTCOMPENSATION_KIV, "BLACKPOINTCOMPENSATION_KIV"},
  };
  static constexpr auto kNamed = ToArray(kRows);
  static constexpr std::string_view kUnknown = "unknown BlackpointCompensation";
  static constexpr std::string_view kFormat =
      "Value is not a BlackpointCompensation: %s";
  static constexpr int kLine = 236;
  static constexpr pqs::BlackpointCompensation kZero =
      pqs::BLACKPOINTCOMPENSATION_OFF;
};

template <>
struct ExpectedTexts<pqs::ImageMoireReduction> {
  static constexpr Named<pqs::ImageMoireReduction> kRows[] = {
      {pqs::IMAGEMOIREREDUCTION_OFF, "IMAGEMOIREREDUCTION_OFF"},
      {pqs::IMAGEMOIREREDUCTION_NORMAL, "IMAGEMOIREREDUCTION_NORMAL"},
      {pqs::IMAGEMOIREREDUCTION_STRONG, "IMAGEMOIREREDUCTION_STRONG"},
      {pqs::IMAGEMOIREREDUCTION_STRONGER, "IMAGEMOIREREDUCTION_STRONGER"},
  };
  static constexpr auto kNamed = ToArray(kRows);
  static constexpr std::string_view kUnknown = "unknown ImageMoireReduction";
  static constexpr std::string_view kFormat =
      "Value is not a ImageMoireReduction: %s";
  static constexpr int kLine = 273;
  static constexpr pqs::ImageMoireReduction kZero =
      pqs::IMAGEMOIREREDUCTION_OFF;
};

template <>
struct ExpectedTexts<pqs::ForceBlackOverprint> {
  static constexpr Named<pqs::ForceBlackOverprint> kRows[] = {
      {pqs::FORCEBLACKOVERPRINT_NONE, "FORCEBLACKOVERPRINT_NONE"},
      {pqs::FORCEBLACKOVERPRINT_TEXT, "FORCEBLACKOVERPRINT_TEXT"},
      {pqs::FORCEBLACKOVERPRINT_TEXT_AND_GRAPHICS,
       "FORCEBLACKOVERPRINT_TEXT_AND_GRAPHICS"},
      {pqs::FORCEBLACKOVERPRINT_DISABLE_OVERPRINT_TEXT,
       "FORCEBLACKOVERPRINT_DISABLE_OVERPRINT_TEXT"},
  };
  static constexpr auto kNamed = ToArray(kRows);
  static constexpr std::string_view kUnknown = "unknown ForceBlackOverprint";
  static constexpr std::string_view kFormat =
      "Value is not a ForceBlackOverprint: %s";
  static constexpr int kLine = 310;
  static constexpr pqs::ForceBlackOverprint kZero =
      pqs::FORCEBLACKOVERPRINT_NONE;
};

template <>
struct ExpectedTexts<pqs::OverruleEmbeddedProfileIntent> {
  static constexpr Named<pqs::OverruleEmbeddedProfileIntent> kRows[] = {
      {pqs::OVERRULEEMBEDDEDPROFILEINTENT_OFF,
       "OVERRULEEMBEDDEDPROFILEINTENT_OFF"},
      {pqs::OVERRULEEMBEDDEDPROFILEINTENT_RENDERING_INTENT,
       "OVERRULEEMBEDDEDPROFILEINTENT_RENDERING_INTENT"},
      {pqs::OVERRULEEMBEDDEDPROFILEINTENT_PROFILE_AND_RENDERING_INTENT,
       "OVERRULEEMBEDDEDPROFILEINTENT_PROFILE_AND_RENDERING_INTENT"},
  };
  static constexpr auto kNamed = ToArray(kRows);
  static constexpr std::string_view kUnknown =
      "unknown OverruleEmbeddedProfileIntent";
  static constexpr std::string_view kFormat =
      "Value is not a OverruleEmbeddedProfileIntent: %s";
  static constexpr int kLine = 342;
  static constexpr pqs::OverruleEmbeddedProfileIntent kZero =
      pqs::OVERRULEEMBEDDEDPROFILEINTENT_OFF;
};

template <>
struct ExpectedTexts<pqs::RenderingIntent> {
  static constexpr Named<pqs::RenderingIntent> kRows[] = {
      {pqs::RENDERINGINTENT_PERCEPTUAL, "RENDERINGINTENT_PERCEPTUAL"},
      {pqs::RENDERINGINTENT_RELATIVE, "RENDERINGINTENT_RELATIVE"},
      {pqs::RENDERINGINTENT_SATURATION, "RENDERINGINTENT_SATURATION"},
      {pqs::RENDERINGINTENT_ABSOLUTE, "RENDERINGINTENT_ABSOLUTE"},
  };
  static constexpr auto kNamed = ToArray(kRows);
  static constexpr std::string_view kUnknown = "unknown RenderingIntent";
  static constexpr std::string_view kFormat =
      "Value is not a RenderingIntent: %s";
  static constexpr int kLine = 379;
  static constexpr pqs::RenderingIntent kZero = pqs::RENDERINGINTENT_PERCEPTUAL;
};

}  // namespace printqualitysettings_test

#endif  // PRINTQUALITYSETTINGS_TESTS_SUPPORT_EXPECTED_ENUM_TEXTS_H_
