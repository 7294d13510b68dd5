#ifndef PRINTQUALITYSETTINGS_SRC_INTERNAL_SETTINGS_TYPES_H_
#define PRINTQUALITYSETTINGS_SRC_INTERNAL_SETTINGS_TYPES_H_

// The print-quality settings types, each named once, in their fixed order:
// the order of their declarations in printqualitysettings/enums.h, which the
// configure step holds this list against, so that a type declared there and
// not listed here stops the build, naming this list (CMakeLists.txt). The
// list makes the library's definitions of each type (FromString, ToString,
// the stream operators, the marshaller), its report texts, the tools' and
// fuzzers' type rows and the benchmarks. The public headers declare each
// type's names and operations by hand: a missing Name switch, UnknownText or
// marshaller class fails the library's build, and an operation that text.h
// does not declare is missing from the exports (abi.exported_symbols). The
// tests keep a list of their own (tests/support/).
//
// X(Type, report_line) for each type, a row a line, where Type##Marshaller is
// its marshaller and report_line the line its fatal report names: fixed when
// the type is added, after the line of the type before it, and never changed.
#define PRINTQUALITYSETTINGS_FOR_EACH_SETTING(X) \
  X(BlackpointCompensation, 236)                 \
  X(ImageMoireReduction, 273)                    \
  X(ForceBlackOverprint, 310)                    \
  X(OverruleEmbeddedProfileIntent, 342)          \
  X(RenderingIntent, 379)

#endif  // PRINTQUALITYSETTINGS_SRC_INTERNAL_SETTINGS_TYPES_H_
