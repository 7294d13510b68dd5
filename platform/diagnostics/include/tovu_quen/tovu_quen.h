// Diagnostics library: records fatal reports with their source location.
//
// A report is made in two calls: tovu_quen_fatal() builds the message and
// returns a handle to it, tovu_quen_log() records it with the place that made
// the report and frees it. Those two calls are the interface; the rest (the
// handler, its report type, and what the default does with a report) is this
// stand-in's own and is marked "Stand-in addition": the print system's
// diagnostics library need not have it.
//
// By default a report is written to standard error as exactly one line, its
// texts with control characters and bytes outside printable ASCII escaped
// (\n, \r, \t, \xHH), and control returns to the caller; a host installs a
// handler with tovu_quen_set_handler() to route reports elsewhere, to end
// the process, or (in tests) to look at every field. A handler receives
// every text unchanged.
#ifndef TOVU_QUEN_TOVU_QUEN_H_
#define TOVU_QUEN_TOVU_QUEN_H_

#if defined(_WIN32)
#if defined(TOVU_QUEN_BUILDING)
#define TOVU_QUEN_API __declspec(dllexport)
#else
#define TOVU_QUEN_API __declspec(dllimport)
#endif
#else
#define TOVU_QUEN_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

// A message built by tovu_quen_fatal() and not yet logged. Opaque; its name
// is the stand-in's own (the interface says only that it is pointer-sized).
typedef struct tovu_quen_message tovu_quen_message;

// Builds the message of a fatal report. `format` is a printf-style format
// whose only conversion is "%s", replaced by `argument`; "%%" stands for one
// "%", and any other "%" sequence is copied as it stands. The argument is
// never read as a format. A null `format` or `argument` is taken as "".
// Returns a handle that must be passed to tovu_quen_log(); null only when
// memory for the message could not be had (tovu_quen_log() accepts that too).
TOVU_QUEN_API tovu_quen_message* tovu_quen_fatal(int code, int subcode,
                                                 const char* format,
                                                 const char* argument);

// Records `message` as made at `file`:`line` in `function` by `component`,
// then frees it. Returns when the installed handler returns.
TOVU_QUEN_API void tovu_quen_log(const char* file, int line,
                                 const char* function, const char* component,
                                 tovu_quen_message* message);

// Stand-in addition. Everything a handler learns of one report. The pointers
// are valid only during the handler call; a null text from the caller
// arrives as "".
typedef struct tovu_quen_report {
  int code;
  int subcode;
  const char* format;    // the format given to tovu_quen_fatal()
  const char* argument;  // its argument, exactly as given
  const char* message;   // the format with the argument put in
  const char* file;
  int line;
  const char* function;
  const char* component;
} tovu_quen_report;

// Stand-in addition. What tovu_quen_set_handler() installs.
typedef void (*tovu_quen_handler)(const tovu_quen_report* report,
                                  void* context);

// Stand-in addition. Installs `handler` (with `context`, passed back on each
// call) for all threads; a null handler restores the default, which writes one
// line to standard error. The previous handler and its context are stored
// through `previous` and `previous_context` when these are not null. Reports
// that are being handled while the handler changes finish with the old one.
TOVU_QUEN_API void tovu_quen_set_handler(tovu_quen_handler handler,
                                         void* context,
                                         tovu_quen_handler* previous,
                                         void** previous_context);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // TOVU_QUEN_TOVU_QUEN_H_
