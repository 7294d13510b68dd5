#include "pqs/file_input.h"

#include <algorithm>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <system_error>
#endif

namespace kiv::iface::printqualitysettings::tools {

#if defined(_WIN32)

namespace {

std::string SystemMessage(DWORD code) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
          FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = length != 0 && text != nullptr
                            ? std::string(text, length)
                            : "error " + std::to_string(code);
  if (text != nullptr) LocalFree(text);
  // The system's texts end with a full stop and a line end.
  while (!message.empty() &&
         (message.back() == '\n' || message.back() == '\r' ||
          message.back() == ' ' || message.back() == '.')) {
    message.pop_back();
  }
  return message;
}

}  // namespace

std::size_t FileInput::Read(char* buffer, std::size_t size) {
  const auto wanted = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
  // ReadFile sets it, to zero before anything else.
  DWORD got;
  if (ReadFile(handle_, buffer, wanted, &got, nullptr)) return got;
  const DWORD error = GetLastError();
  // The end of a pipe whose writer has closed it.
  if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
  throw ReadError(SystemMessage(error));
}

FileInput StandardInput() { return FileInput(GetStdHandle(STD_INPUT_HANDLE)); }

namespace {

HANDLE OpenForReading(const std::string& path) {
  const HANDLE handle =
      CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    throw ReadError(SystemMessage(GetLastError()));
  }
  return handle;
}

}  // namespace

OpenedFile::OpenedFile(const std::string& path) : file_(OpenForReading(path)) {}

OpenedFile::~OpenedFile() { CloseHandle(file_.handle()); }

FileOutput::FileOutput() : FileOutput(GetStdHandle(STD_OUTPUT_HANDLE)) {}

bool FileOutput::WriteOut(const char* data, std::size_t size) {
  if (!error_.empty()) return false;
  while (size > 0) {
    const auto wanted =
        static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
    // WriteFile sets it, to zero before anything else.
    DWORD wrote;
    if (!WriteFile(handle_, data, wanted, &wrote, nullptr)) {
      error_ = SystemMessage(GetLastError());
      return false;
    }
    data += wrote;
    size -= wrote;
  }
  return true;
}

#else

namespace {

[[noreturn]] void ThrowReadError(int error) {
  throw ReadError(std::generic_category().message(error));
}

// Waits until `descriptor` can be read (or is at its end, or failed, which
// the next read tells).
void WaitForInput(int descriptor) {
  pollfd wanted{descriptor, POLLIN, 0};
  while (poll(&wanted, 1, -1) < 0) {
    if (errno != EINTR) ThrowReadError(errno);
  }
}

}  // namespace

std::size_t FileInput::Read(char* buffer, std::size_t size) {
  const std::size_t wanted = std::min<std::size_t>(size, SSIZE_MAX);
  while (true) {
    const ssize_t got = read(descriptor_, buffer, wanted);
    if (got >= 0) return static_cast<std::size_t>(got);
    const int error = errno;
    if (error == EINTR) continue;
    if (error == EAGAIN || error == EWOULDBLOCK) {
      WaitForInput(descriptor_);
      continue;
    }
    ThrowReadError(error);
  }
}

FileInput StandardInput() { return FileInput(STDIN_FILENO); }

namespace {

int OpenForReading(const std::string& path) {
  while (true) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor >= 0) return descriptor;
    if (errno != EINTR) ThrowReadError(errno);
  }
}

}  // namespace

OpenedFile::OpenedFile(const std::string& path) : file_(OpenForReading(path)) {}

OpenedFile::~OpenedFile() { close(file_.descriptor()); }

namespace {

// Waits until `descriptor` takes more bytes, or failed, or a signal came:
// whichever it was, the next write tells, so poll's own result is not
// needed.
void WaitForRoom(int descriptor) {
  pollfd wanted{};
  wanted.fd = descriptor;
  wanted.events = POLLOUT;
  poll(&wanted, 1, -1);
}

}  // namespace

FileOutput::FileOutput() : FileOutput(STDOUT_FILENO) {}

bool FileOutput::WriteOut(const char* data, std::size_t size) {
  if (!error_.empty()) return false;
  while (size > 0) {
    const ssize_t wrote =
        write(descriptor_, data, std::min<std::size_t>(size, SSIZE_MAX));
    if (wrote > 0) {
      data += wrote;
      size -= static_cast<std::size_t>(wrote);
      continue;
    }
    const int error = wrote < 0 ? errno : EIO;
    if (error == EINTR) continue;
    if (error == EAGAIN || error == EWOULDBLOCK) {
      WaitForRoom(descriptor_);
      continue;
    }
    error_ = std::generic_category().message(error);
    return false;
  }
  return true;
}

#endif

#if defined(_WIN32)
FileOutput::FileOutput(void* handle)
    : handle_(handle), buffer_(std::size_t{64} << 10) {
#else
FileOutput::FileOutput(int descriptor)
    : descriptor_(descriptor), buffer_(std::size_t{64} << 10) {
#endif
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

FileOutput::~FileOutput() { Drain(); }

bool FileOutput::Drain() {
  const auto held = static_cast<std::size_t>(pptr() - pbase());
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return held == 0 || WriteOut(buffer_.data(), held);
}

FileOutput::int_type FileOutput::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) {
    return traits_type::not_eof(c);
  }
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize FileOutput::xsputn(const char* data, std::streamsize size) {
  const auto count = static_cast<std::size_t>(size);
  if (count <= static_cast<std::size_t>(epptr() - pptr())) {
    std::copy(data, data + count, pptr());
    pbump(static_cast<int>(count));
    return size;
  }
  if (!Drain()) return 0;
  if (count >= buffer_.size()) return WriteOut(data, count) ? size : 0;
  std::copy(data, data + count, pptr());
  pbump(static_cast<int>(count));
  return size;
}

int FileOutput::sync() { return Drain() ? 0 : -1; }

}  // namespace kiv::iface::printqualitysettings::tools
