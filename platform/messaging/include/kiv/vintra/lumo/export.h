/*
 * Sets the linkage of the runtime's exported symbols: dllexport or dllimport on Windows, default
 * visibility elsewhere.
 */
#ifndef KIV_VINTRA_LUMO_EXPORT_H_
#define KIV_VINTRA_LUMO_EXPORT_H_

#if defined(_WIN32)
#if defined(KIV_VINTRA_LUMO_BUILDING)
#define KIV_VINTRA_LUMO_API __declspec(dllexport)
#else
#define KIV_VINTRA_LUMO_API __declspec(dllimport)
#endif
#else
#define KIV_VINTRA_LUMO_API __attribute__((visibility("default")))
#endif

#endif  // KIV_VINTRA_LUMO_EXPORT_H_
