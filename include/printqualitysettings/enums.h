#ifndef PRINTQUALITYSETTINGS_ENUMS_H_
#define PRINTQUALITYSETTINGS_ENUMS_H_

#include <cstdint>

namespace kiv::iface::printqualitysettings {

// The print-quality settings. Each enumerator's value is its position
// in the list, and both ends of a connection rely on that numbering. A
// variable may hold any 32-bit value, listed or not; nothing in the library
// rejects or changes one. Enumerators carry their type's name as a prefix,
// so they can stand unscoped in the namespace without clashing.

// Whether black point compensation is applied in colour conversion, and
// which method.
enum BlackpointCompensation : std::int32_t {
  BLACKPOINTCOMPENSATION_OFF = 0,
  BLACKPOINTCOMPENSATION_ADOBE = 1,
  BLACKPOINTCOMPENSATION_KIV = 2,
};

// The strength of the moiré reduction applied to images.
enum ImageMoireReduction : std::int32_t {
  IMAGEMOIREREDUCTION_OFF = 0,
  IMAGEMOIREREDUCTION_NORMAL = 1,
  IMAGEMOIREREDUCTION_STRONG = 2,
  IMAGEMOIREREDUCTION_STRONGER = 3,
};

// Which black objects are forced to overprint.
enum ForceBlackOverprint : std::int32_t {
  FORCEBLACKOVERPRINT_NONE = 0,
  FORCEBLACKOVERPRINT_TEXT = 1,
  FORCEBLACKOVERPRINT_TEXT_AND_GRAPHICS = 2,
  FORCEBLACKOVERPRINT_DISABLE_OVERPRINT_TEXT = 3,
};

// What the print settings overrule of a colour profile embedded in the
// document.
enum OverruleEmbeddedProfileIntent : std::int32_t {
  OVERRULEEMBEDDEDPROFILEINTENT_OFF = 0,
  OVERRULEEMBEDDEDPROFILEINTENT_RENDERING_INTENT = 1,
  OVERRULEEMBEDDEDPROFILEINTENT_PROFILE_AND_RENDERING_INTENT = 2,
};

// The rendering intent of a colour conversion; the values are the ICC
// profile format's rendering-intent numbers.
enum RenderingIntent : std::int32_t {
  RENDERINGINTENT_PERCEPTUAL = 0,
  RENDERINGINTENT_RELATIVE = 1,
  RENDERINGINTENT_SATURATION = 2,
  RENDERINGINTENT_ABSOLUTE = 3,
};

}  // namespace kiv::iface::printqualitysettings

#endif  // PRINTQUALITYSETTINGS_ENUMS_H_
