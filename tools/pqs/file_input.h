#ifndef PRINTQUALITYSETTINGS_TOOLS_PQS_FILE_INPUT_H_
#define PRINTQUALITYSETTINGS_TOOLS_PQS_FILE_INPUT_H_

// Standard input and output as the pqs program uses them: input read with
// the operating system's own calls, which report every failure, and both
// streams byte-exact.

#include <cstddef>
#include <string>
#include <vector>

#include "pqs/io.h"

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

// Standard output, or another open file, pipe or terminal, written with
// write(2) on POSIX systems and WriteFile on Windows through a buffer of
// 64 KiB: bytes exactly as given, "\n" included, where the C runtime's
// standard output would write "\r\n" on Windows. A write interrupted by a
// signal is made again and a short one continued; on a non-blocking
// descriptor, the write waits (poll) until the file takes more. Any other
// failure fails the write, so that the stream goes bad, and WriteError
// gives the system's text for it; later writes fail too. What the buffer
// holds is written by a flush (sync) and when this ends. The file is
// neither owned nor closed.
class FileOutput final : public OutputBuffer {
 public:
  FileOutput();  // standard output
#if defined(_WIN32)
  explicit FileOutput(void* handle);
#else
  explicit FileOutput(int descriptor);
#endif
  ~FileOutput() override;
  FileOutput(const FileOutput&) = delete;
  FileOutput& operator=(const FileOutput&) = delete;

  std::string WriteError() const override { return error_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* data, std::streamsize size) override;
  int sync() override;

 private:
  // Writes the `size` bytes at `data` to the file, all of them; false, with
  // error_ set, when that fails.
  bool WriteOut(const char* data, std::size_t size);
  // Writes out what the buffer holds and empties it; false as WriteOut.
  bool Drain();

#if defined(_WIN32)
  void* handle_;
#else
  int descriptor_;
#endif
  std::vector<char> buffer_;
  std::string error_;
};

}  // namespace kiv::iface::printqualitysettings::tools

#endif  // PRINTQUALITYSETTINGS_TOOLS_PQS_FILE_INPUT_H_
