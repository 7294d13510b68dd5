// The diagnostics library: a fatal report is built by tovu_quen_fatal and
// recorded by tovu_quen_log. This one writes the report to standard error as
// one line and ends the process.
#ifndef INTERFACE_PLATFORM_TOVU_QUEN_H_
#define INTERFACE_PLATFORM_TOVU_QUEN_H_

#if defined(_WIN32)
#if defined(INTERFACE_PLATFORM_BUILDING_DIAGNOSTICS)
#define INTERFACE_PLATFORM_DIAGNOSTICS_API __declspec(dllexport)
#else
#define INTERFACE_PLATFORM_DIAGNOSTICS_API __declspec(dllimport)
#endif
#else
#define INTERFACE_PLATFORM_DIAGNOSTICS_API \
  __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

// What tovu_quen_fatal builds and tovu_quen_log takes.
typedef struct tovu_quen_pending_report* tovu_quen_pending;

// The message of a fatal report: `format` with its one "%s" standing for
// `argument`.
INTERFACE_PLATFORM_DIAGNOSTICS_API tovu_quen_pending tovu_quen_fatal(
    int code, int subcode, const char* format, const char* argument);

// Records `report` as made at `file`:`line` in `function` by `component`.
// Does not return.
INTERFACE_PLATFORM_DIAGNOSTICS_API void tovu_quen_log(const char* file,
                                                      int line,
                                                      const char* function,
                                                      const char* component,
                                                      tovu_quen_pending report);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // INTERFACE_PLATFORM_TOVU_QUEN_H_
