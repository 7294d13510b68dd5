#ifndef PRINTQUALITYSETTINGS_SRC_INTERNAL_SETTINGS_TYPES_H_
#define PRINTQUALITYSETTINGS_SRC_INTERNAL_SETTINGS_TYPES_H_

// The print-quality settings types, each named once, in their fixed order.
// This list makes the library's definitions of each type (FromString,
// ToString, the stream operators, the marshaller), its report texts, the
// tools' and fuzzers' type rows and the benchmarks; the public headers
// declare the same types by hand, with their names (enumerators.h), and the
// library's sources check that they do. A public type without its row here
// fails the build in tests/settings_types_check.cpp, against the tests' own
// list.
//
// X(Type, report_line) for each type, where Type##Marshaller is its
// marshaller and report_line the line its fatal report names.
#define PRINTQUALITYSETTINGS_FOR_EACH_SETTING(X) \
  X(BlackpointCompensation, 236)                 \
  X(ImageMoireReduction, 273)                    \
  X(ForceBlackOverprint, 310)                    \
  X(OverruleEmbeddedProfileIntent, 342)          \
  X(RenderingIntent, 379)

#endif  // PRINTQUALITYSETTINGS_SRC_INTERNAL_SETTINGS_TYPES_H_
