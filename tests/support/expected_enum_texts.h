#ifndef PRINTQUALITYSETTINGS_TESTS_SUPPORT_EXPECTED_ENUM_TEXTS_H_
#define PRINTQUALITYSETTINGS_TESTS_SUPPORT_EXPECTED_ENUM_TEXTS_H_

// Test support: what each print-quality enumeration must show, written out by
// hand rather than taken from the library's tables, so that a wrong table
// cannot hide itself. Used by the tests and the fuzzers.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "printqualitysettings/enums.h"

namespace printqualitysettings_test {

// A row of the tests' own list: an enumerator's wire number, written as a
// literal, and its name.
struct NumberedName {
  std::int32_t number;
  std::string_view name;
};

template <typename E>
struct Named {
  E value;
  std::string_view name;
};

// The rows as a std::array of Named<E>, its length taken from them.
template <typename E, std::size_t N, std::size_t... I>
constexpr std::array<Named<E>, N> Numbered(const NumberedName (&rows)[N],
                                           std::index_sequence<I...>) {
  return {{Named<E>{static_cast<E>(rows[I].number), rows[I].name}...}};
}
template <typename E, std::size_t N>
constexpr std::array<Named<E>, N> Numbered(const NumberedName (&rows)[N]) {
  return Numbered<E>(rows, std::make_index_sequence<N>());
}

// ExpectedTexts<E> has: kRows, every enumerator's number and name in list
// order; kNamed, the same with each number as an E;
// kUnknown, the text of a value outside the list; kFormat and kLine, the
// fatal report's format and line; kZero, the enumerator with value 0.
template <typename E>
struct ExpectedTexts;

namespace pqs = kiv::iface::printqualitysettings;

template <>
struct ExpectedTexts<pqs::BlackpointCompensation> {
  static constexpr NumberedName kRows[] = {
      {0, "BLACKPOINTCOMPENSATION_OFF"},
      {1, "BLACKPOINTCOMPENSATION_ADOBE"},
      {2, "BLACKPOINTCOMPENSATION_KIV"},
  };
  static constexpr auto kNamed = Numbered<pqs::BlackpointCompensation>(kRows);
  static constexpr std::string_view kUnknown = "unknown BlackpointCompensation";
  static constexpr std::string_view kFormat =
      "Value is not a BlackpointCompensation: %s";
  static constexpr int kLine = 236;
  static constexpr pqs::BlackpointCompensation kZero =
      pqs::BLACKPOINTCOMPENSATION_OFF;
};

template <>
struct ExpectedTexts<pqs::ImageMoireReduction> {
  static constexpr NumberedName kRows[] = {
      {0, "IMAGEMOIREREDUCTION_OFF"},
      {1, "IMAGEMOIREREDUCTION_NORMAL"},
      {2, "IMAGEMOIREREDUCTION_STRONG"},
      {3, "IMAGEMOIREREDUCTION_STRONGER"},
  };
  static constexpr auto kNamed = Numbered<pqs::ImageMoireReduction>(kRows);
  static constexpr std::string_view kUnknown = "unknown ImageMoireReduction";
  static constexpr std::string_view kFormat =
      "Value is not a ImageMoireReduction: %s";
  static constexpr int kLine = 273;
  static constexpr pqs::ImageMoireReduction kZero =
      pqs::IMAGEMOIREREDUCTION_OFF;
};

template <>
struct ExpectedTexts<pqs::ForceBlackOverprint> {
  static constexpr NumberedName kRows[] = {
      {0, "FORCEBLACKOVERPRINT_NONE"},
      {1, "FORCEBLACKOVERPRINT_TEXT"},
      {2, "FORCEBLACKOVERPRINT_TEXT_AND_GRAPHICS"},
      {3, "FORCEBLACKOVERPRINT_DISABLE_OVERPRINT_TEXT"},
  };
  static constexpr auto kNamed = Numbered<pqs::ForceBlackOverprint>(kRows);
  static constexpr std::string_view kUnknown = "unknown ForceBlackOverprint";
  static constexpr std::string_view kFormat =
      "Value is not a ForceBlackOverprint: %s";
  static constexpr int kLine = 310;
  static constexpr pqs::ForceBlackOverprint kZero =
      pqs::FORCEBLACKOVERPRINT_NONE;
};

template <>
struct ExpectedTexts<pqs::OverruleEmbeddedProfileIntent> {
  static constexpr NumberedName kRows[] = {
      {0, "OVERRULEEMBEDDEDPROFILEINTENT_OFF"},
      {1, "OVERRULEEMBEDDEDPROFILEINTENT_RENDERING_INTENT"},
      {2, "OVERRULEEMBEDDEDPROFILEINTENT_PROFILE_AND_RENDERING_INTENT"},
  };
  static constexpr auto kNamed =
      Numbered<pqs::OverruleEmbeddedProfileIntent>(kRows);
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
  static constexpr NumberedName kRows[] = {
      {0, "RENDERINGINTENT_PERCEPTUAL"},
      {1, "RENDERINGINTENT_RELATIVE"},
      {2, "RENDERINGINTENT_SATURATION"},
      {3, "RENDERINGINTENT_ABSOLUTE"},
  };
  static constexpr auto kNamed = Numbered<pqs::RenderingIntent>(kRows);
  static constexpr std::string_view kUnknown = "unknown RenderingIntent";
  static constexpr std::string_view kFormat =
      "Value is not a RenderingIntent: %s";
  static constexpr int kLine = 379;
  static constexpr pqs::RenderingIntent kZero = pqs::RENDERINGINTENT_PERCEPTUAL;
};

}  // namespace printqualitysettings_test

#endif  // PRINTQUALITYSETTINGS_TESTS_SUPPORT_EXPECTED_ENUM_TEXTS_H_
