#include "tovu_quen/tovu_quen.h"

#include <cstdio>
#include <mutex>
#include <new>
#include <string>

struct tovu_quen_message {
  int code;
  int subcode;
  std::string format;
  std::string argument;
  std::string text;
};

namespace {

// Expands the one conversion the diagnostics library supports: every "%s"
// becomes `argument`, "%%" becomes "%". Nothing else is interpreted, so no
// text can make this read arguments that were never passed.
std::string Expand(const std::string& format, const std::string& argument) {
  std::string text;
  text.reserve(format.size() + argument.size());
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size()) {
      if (format[i + 1] == 's') {
        text += argument;
        ++i;
        continue;
      }
      if (format[i + 1] == '%') {
        text += '%';
        ++i;
        continue;
      }
    }
    text += format[i];
  }
  return text;
}

// `text` with every control character and every byte outside printable
// ASCII written as \n, \r, \t or \xHH, so that a text from outside cannot
// end the report's line and make another that looks like a report.
std::string OneLine(const char* text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string line;
  for (; *text != '\0'; ++text) {
    const auto byte = static_cast<unsigned char>(*text);
    if (byte == '\n') {
      line += "\\n";
    } else if (byte == '\r') {
      line += "\\r";
    } else if (byte == '\t') {
      line += "\\t";
    } else if (byte < 0x20 || byte >= 0x7F) {
      line += "\\x";
      line += kHex[byte >> 4];
      line += kHex[byte & 0xF];
    } else {
      line += *text;
    }
  }
  return line;
}

// The default handler: the report as one line on standard error.
void WriteToStandardError(const tovu_quen_report* report, void*) {
  try {
    std::fprintf(stderr, "%s:%d: %s: [%s] fatal %d/%d: %s\n",
                 OneLine(report->file).c_str(), report->line,
                 OneLine(report->function).c_str(),
                 OneLine(report->component).c_str(), report->code,
                 report->subcode, OneLine(report->message).c_str());
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "fatal %d/%d: (out of memory for the report)\n",
                 report->code, report->subcode);
  }
  std::fflush(stderr);
}

struct HandlerSlot {
  std::mutex mutex;
  tovu_quen_handler handler = &WriteToStandardError;
  void* context = nullptr;
};

HandlerSlot& Slot() {
  static HandlerSlot slot;
  return slot;
}

const char* OrEmpty(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

extern "C" {

tovu_quen_message* tovu_quen_fatal(int code, int subcode, const char* format,
                                   const char* argument) {
  try {
    auto* message = new tovu_quen_message{
        code, subcode, OrEmpty(format), OrEmpty(argument), {}};
    try {
      message->text = Expand(message->format, message->argument);
    } catch (...) {
      delete message;
      throw;
    }
    return message;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

void tovu_quen_log(const char* file, int line, const char* function,
                   const char* component, tovu_quen_message* message) {
  static const tovu_quen_message kLost{0, 0, "", "",
                                       "(out of memory for the message)"};
  const tovu_quen_message& shown = message != nullptr ? *message : kLost;
  tovu_quen_handler handler;
  void* context;
  {
    HandlerSlot& slot = Slot();
    std::lock_guard<std::mutex> lock(slot.mutex);
    handler = slot.handler;
    context = slot.context;
  }
  const tovu_quen_report report{shown.code,
                                shown.subcode,
                                shown.format.c_str(),
                                shown.argument.c_str(),
                                shown.text.c_str(),
                                OrEmpty(file),
                                line,
                                OrEmpty(function),
                                OrEmpty(component)};
  // The message is freed even when a C++ handler leaves by an exception.
  struct Free {
    tovu_quen_message* message;
    ~Free() { delete message; }
  } free_message{message};
  handler(&report, context);
}

void tovu_quen_set_handler(tovu_quen_handler handler, void* context,
                           tovu_quen_handler* previous,
                           void** previous_context) {
  HandlerSlot& slot = Slot();
  std::lock_guard<std::mutex> lock(slot.mutex);
  if (previous != nullptr) *previous = slot.handler;
  if (previous_context != nullptr) *previous_context = slot.context;
  slot.handler = handler != nullptr ? handler : &WriteToStandardError;
  slot.context = handler != nullptr ? context : nullptr;
}

}  // extern "C"
