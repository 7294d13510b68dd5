#ifndef PRINTQUALITYSETTINGS_EXPORT_H_
#define PRINTQUALITYSETTINGS_EXPORT_H_

// PRINTQUALITYSETTINGS_EXPORT marks the library's public entry points; all
// other symbols are hidden. The build of the library itself defines
// PRINTQUALITYSETTINGS_BUILDING.
#if defined(_WIN32)
#if defined(PRINTQUALITYSETTINGS_BUILDING)
#define PRINTQUALITYSETTINGS_EXPORT __declspec(dllexport)
#else
#define PRINTQUALITYSETTINGS_EXPORT __declspec(dllimport)
#endif
#else
#define PRINTQUALITYSETTINGS_EXPORT __attribute__((visibility("default")))
#endif

#endif  // PRINTQUALITYSETTINGS_EXPORT_H_
