#ifndef PRINTQUALITYSETTINGS_TOOLS_PQS_FILE_INPUT_H_
#define PRINTQUALITYSETTINGS_TOOLS_PQS_FILE_INPUT_H_

// Standard input and output as the pqs program uses them: input read with
// the operating system's own calls, which report every failure, and both
// streams byte-exact.

#include <cstddef>
#include <string>

#include "pqs/pqs.h"

namespace kiv::iface::printqualitysettings::tools {

// An open file, pipe or terminal, read with read(2) on POSIX systems and
// ReadFile on Windows; nothing is translated. A read interrupted by a signal
// is made again; on a non-blocking descriptor, Read waits (poll) for input
// instead of failing. Any other failure is a ReadError with the system's
// text for it. The file is neither owned nor closed.
class FileInput final : public Input {
 public:
#if defined(_WIN32)
  explicit FileInput(void* handle) : handle_(handle) {}
  void* handle() const { return handle_; }
#else
  explicit FileInput(int descriptor) : descriptor_(descriptor) {}
  int descriptor() const { return descriptor_; }
#endif

  std::size_t Read(char* buffer, std::size_t size) override;

 private:
#if defined(_WIN32)
  void* handle_;
#else
  int descriptor_;
#endif
};

// The process's standard input.
FileInput StandardInput();

// A file opened by its path for reading, read as FileInput reads, and
// closed when this ends. Throws ReadError with the system's text when the
// file cannot be opened.
class OpenedFile final : public Input {
 public:
  explicit OpenedFile(const std::string& path);
  ~OpenedFile() override;
  OpenedFile(const OpenedFile&) = delete;
  OpenedFile& operator=(const OpenedFile&) = delete;

  std::size_t Read(char* buffer, std::size_t size) override {
    return file_.Read(buffer, size);
  }

 private:
  FileInput file_;
};

// Makes standard output write bytes exactly as given, "\n" included (on
// Windows it is in text mode, which would write "\r\n" and end at a 1A
// byte); does nothing elsewhere. Call before anything is written.
void UseBinaryStandardOutput();

}  // namespace kiv::iface::printqualitysettings::tools

#endif  // PRINTQUALITYSETTINGS_TOOLS_PQS_FILE_INPUT_H_
