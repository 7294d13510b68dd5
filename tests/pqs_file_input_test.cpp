// pqs reading a real file, pipe or directory through FileInput, and writing
// one through FileOutput: failures name their cause, a non-blocking pipe is
// waited for, and a read or write interrupted by a signal is made again.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "pqs/file_input.h"
#include "pqs/pqs.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>
#endif

namespace {

namespace tools = kiv::iface::printqualitysettings::tools;

// Runs pqs in-process through RunPqs and checks its exit status, output and error text when the
// bytes come from or go to named files, descriptors and handles. Decode and RunToFile gather one
// run into an Outcome; RunToFile leaves `out` empty because its output went to the descriptor. In
// the POSIX pipe tests a second thread works the other end, and is joined before its results are
// checked. A pipe ends for its reader when the write end is closed, so the order of close and join
// matters. The signal tests share one counter, which CatchingSignals resets.
struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome Decode(tools::Input& in, const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = tools::RunPqs(args, in, out, err);
  return {status, out.str(), err.str()};
}

TEST(PqsFileInputTest, EncodeFromReadsAFileByItsName) {
  const std::string path = ::testing::TempDir() + "pqs_typed_lines.txt";
  {
    std::ofstream file(path, std::ios::binary);
    file << "# a message\r\n0:4 int 5\r\nstring \"a\\x00\"\n";
  }
  std::istringstream no_input;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(tools::RunPqs({"encode", "--from", path}, no_input, out, err),
            tools::kExitOk)
      << err.str();
  EXPECT_EQ(out.str(), "05 00 00 00 02 00 00 00 61 00\n");
  std::remove(path.c_str());

  std::ostringstream missing_out;
  std::ostringstream missing_err;
  EXPECT_EQ(tools::RunPqs({"encode", "--from", path}, no_input, missing_out,
                          missing_err),
            tools::kExitBadInput);
  EXPECT_EQ(missing_out.str(), "");
  // The system's text for a missing file, without a full stop or line end
  // of its own: as Windows, Wine and POSIX systems word it.
  const std::string opening = "pqs: cannot open \"" + path + "\": ";
#if defined(_WIN32)
  EXPECT_THAT(
      missing_err.str(),
      ::testing::AnyOf(opening + "The system cannot find the file specified\n",
                       opening + "File not found\n"));
#else
  EXPECT_EQ(missing_err.str(), opening + "No such file or directory\n");
#endif

  // A name that would break the error line shows escaped.
  std::ostringstream odd_out;
  std::ostringstream odd_err;
  EXPECT_EQ(tools::RunPqs({"encode", "--from", "no\nsuch"}, no_input, odd_out,
                          odd_err),
            tools::kExitBadInput);
  EXPECT_EQ(odd_err.str().rfind("pqs: cannot open \"no\\nsuch\": ", 0), 0u)
      << odd_err.str();
}

// A file written through FileOutput, and its size as the system tells it.
#if defined(_WIN32)
using File = HANDLE;
File CreateForWriting(const std::string& path) {
  return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}
bool IsOpen(File file) { return file != INVALID_HANDLE_VALUE; }
std::size_t SizeOf(File file) {
  LARGE_INTEGER size = {};
  return GetFileSizeEx(file, &size) ? static_cast<std::size_t>(size.QuadPart)
                                    : static_cast<std::size_t>(-1);
}
void Close(File file) { CloseHandle(file); }
#else
using File = int;
File CreateForWriting(const std::string& path) {
  return open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
}
bool IsOpen(File file) { return file >= 0; }
std::size_t SizeOf(File file) {
  struct stat status = {};
  return fstat(file, &status) == 0 ? static_cast<std::size_t>(status.st_size)
                                   : static_cast<std::size_t>(-1);
}
void Close(File file) { close(file); }
#endif

// One step of writing through FileOutput's buffer: a sputn of `size` bytes
// (a sputc when `size` is 0, a pubsync when it is npos), what it returns,
// and how many bytes the file then holds.
struct BufferStep {
  std::size_t size;
  long long returns;
  std::size_t in_file;
};

constexpr std::size_t kBuffer = std::size_t{64} << 10;
constexpr std::size_t kSync = static_cast<std::size_t>(-1);

// Runs `steps` against `file`, the bytes written numbered from
// `written` on, and checks each; the file's size is checked unless
// `check_size` is false.
void RunBufferSteps(tools::FileOutput& output, File file,
                    const std::vector<BufferStep>& steps, std::string& written,
                    bool check_size) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const BufferStep& step = steps[i];
    SCOPED_TRACE("step " + std::to_string(i + 1));
    long long returned = 0;
    if (step.size == kSync) {
      returned = output.pubsync();
    } else if (step.size == 0) {
      const char c = static_cast<char>('a' + written.size() % 26);
      written += c;
      returned = output.sputc(c);
    } else {
      std::string bytes(step.size, '\0');
      for (char& c : bytes) {
        c = static_cast<char>('a' + written.size() % 26);
        written += c;
      }
      returned = output.sputn(bytes.data(),
                              static_cast<std::streamsize>(bytes.size()));
    }
    EXPECT_EQ(returned, step.returns);
    if (check_size) {
      EXPECT_EQ(SizeOf(file), step.in_file);
    }
  }
}

// Bytes wait in the buffer until it is full and one more comes, or a flush;
// a write of a buffer's size or more goes to the file at once, after what
// the buffer holds. Every byte arrives, in order.
TEST(PqsFileOutputTest, TheBufferHoldsUpTo64KiBAndPassesLargerWritesOn) {
  const std::string path = ::testing::TempDir() + "pqs_file_output.bin";
  const File file = CreateForWriting(path);
  ASSERT_TRUE(IsOpen(file));
  const auto c = [](std::size_t count) {
    return static_cast<long long>('a' + count % 26);
  };
  std::string written;
  {
    tools::FileOutput output(file);
    RunBufferSteps(output, file,
                   {
                       {kBuffer - 10, kBuffer - 10, 0},
                       {10, 10, 0},  // the buffer is full
                       {0, c(kBuffer), kBuffer},
                       {kBuffer, kBuffer, 2 * kBuffer + 1},
                       {0, c(2 * kBuffer + 1), 2 * kBuffer + 1},
                       {kSync, 0, 2 * kBuffer + 2},
                       {kSync, 0, 2 * kBuffer + 2},
                       {3, 3, 2 * kBuffer + 2},
                   },
                   written, true);
  }
  Close(file);
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)),
                          std::istreambuf_iterator<char>());
  std::remove(path.c_str());
  EXPECT_EQ(bytes.size(), written.size());
  EXPECT_TRUE(bytes == written);
}

#if !defined(_WIN32)

// A descriptor number that names no open file now.
int ClosedDescriptor() {
  const int descriptor = open(".", O_RDONLY);
  if (descriptor >= 0) close(descriptor);
  return descriptor;
}

// A descriptor that a read or write fails on, and the error line it gives.
struct Failing {
  const char* label;
  int descriptor;
  const char* error;
};

TEST(PqsFileInputTest, EncodeFromADirectoryNamesTheCause) {
  std::istringstream no_input;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(tools::RunPqs({"encode", "--from", "."}, no_input, out, err),
            tools::kExitBadInput);
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(err.str(), "pqs: cannot read \".\": Is a directory\n");
}

TEST(PqsFileInputTest, AFailedReadNamesItsCauseAndPrintsNoResult) {
  const int directory = open(".", O_RDONLY);
  ASSERT_GE(directory, 0);
  const int closed = ClosedDescriptor();
  ASSERT_GE(closed, 0);
  const Failing cases[] = {
      {"closed", closed,
       "pqs: cannot read standard input: Bad file descriptor\n"},
      {"directory", directory,
       "pqs: cannot read standard input: Is a directory\n"},
  };
  for (const Failing& c : cases) {
    for (const char* binary : {"--hex", "-b"}) {
      SCOPED_TRACE(std::string(c.label) + " " + binary);
      std::vector<std::string> args = {"decode", "int"};
      if (std::string(binary) == "-b") args.push_back(binary);
      tools::FileInput in(c.descriptor);
      const Outcome outcome = Decode(in, args);
      EXPECT_EQ(outcome.status, tools::kExitBadInput);
      EXPECT_EQ(outcome.out, "");
      EXPECT_EQ(outcome.err, c.error);
    }
  }
  close(directory);
}

// Ends the process, naming the test, unless it is destroyed within
// `seconds`: a test whose pqs or helper thread waits on a pipe for ever
// fails at once, where a join would wait for ever too.
class Deadline {
 public:
  explicit Deadline(int seconds)
      : watcher_([this, seconds] {
          std::unique_lock<std::mutex> lock(mutex_);
          if (ended_.wait_for(lock, std::chrono::seconds(seconds),
                              [this] { return done_; })) {
            return;
          }
          const ::testing::TestInfo* const test =
              ::testing::UnitTest::GetInstance()->current_test_info();
          std::fprintf(stderr, "%s.%s: still waiting after %d s\n",
                       test->test_suite_name(), test->name(), seconds);
          std::_Exit(EXIT_FAILURE);
        }) {}
  ~Deadline() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    ended_.notify_one();
    watcher_.join();
  }
  Deadline(const Deadline&) = delete;
  Deadline& operator=(const Deadline&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::thread watcher_;
};

// How long a test of a pipe may take: a fraction of a second when all is
// well.
constexpr int kPipeSeconds = 30;

// Writes `parts` to `descriptor` with a pause before each, then closes it.
void WriteSlowly(int descriptor, std::vector<std::string> parts) {
  for (const std::string& part : parts) {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // ASSERT_EQ returns from the function on failure, which is why this helper returns void.
    ASSERT_EQ(write(descriptor, part.data(), part.size()),
              static_cast<ssize_t>(part.size()));
  }
  // Without this close the reader would wait for more input and Decode would not return.
  close(descriptor);
}

TEST(PqsFileInputTest, ANonBlockingPipeIsWaitedForNotTakenAsItsEnd) {
  const Deadline deadline(kPipeSeconds);
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  ASSERT_EQ(fcntl(pipe_ends[0], F_SETFL, O_NONBLOCK), 0);
  std::thread writer(WriteSlowly, pipe_ends[1],
                     std::vector<std::string>{"05 00", " 00 00", " 01\n"});
  tools::FileInput in(pipe_ends[0]);
  const Outcome outcome = Decode(in, {"decode", "int"});
  writer.join();
  close(pipe_ends[0]);
  EXPECT_EQ(outcome.status, tools::kExitBadInput);
  EXPECT_EQ(outcome.out, "5\n");
  EXPECT_EQ(outcome.err,
            "pqs: at least 1 byte left over at offset 4 after the last "
            "value\n");
}

std::atomic<int> signals_caught{0};
// Runs on the test's thread, to which pthread_kill directs the signal, while that thread is
// usually inside a read or write. It does no more than raise an atomic counter.
void CatchSignal(int) { ++signals_caught; }

// While it lives, SIGUSR1 is counted in signals_caught, without SA_RESTART:
// a blocked read or write returns EINTR, or what it did, when it comes.
class CatchingSignals {
 public:
  CatchingSignals() {
    // The empty braces leave sa_flags zero. With SA_RESTART set there, the system could resume the
    // call itself and the retry in pqs would go untested.
    struct sigaction catching = {};
    catching.sa_handler = &CatchSignal;
    sigemptyset(&catching.sa_mask);
    EXPECT_EQ(sigaction(SIGUSR1, &catching, &previous_), 0);
    // The counter outlives a test, so a second signal test in the same process would otherwise
    // start from 5.
    signals_caught = 0;
  }
  ~CatchingSignals() { sigaction(SIGUSR1, &previous_, nullptr); }
  CatchingSignals(const CatchingSignals&) = delete;
  CatchingSignals& operator=(const CatchingSignals&) = delete;

 private:
  struct sigaction previous_ = {};
};

TEST(PqsFileInputTest, AReadInterruptedByASignalIsMadeAgain) {
  const Deadline deadline(kPipeSeconds);
  const CatchingSignals catching;

  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  const pthread_t reader = pthread_self();
  std::thread writer([&] {
    for (int i = 0; i < 5; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      pthread_kill(reader, SIGUSR1);
    }
    WriteSlowly(pipe_ends[1], {"05 00 00 00"});
  });
  tools::FileInput in(pipe_ends[0]);
  const Outcome outcome = Decode(in, {"decode", "int"});
  writer.join();
  close(pipe_ends[0]);

  EXPECT_EQ(signals_caught.load(), 5);
  EXPECT_EQ(outcome.status, tools::kExitOk) << outcome.err;
  EXPECT_EQ(outcome.out, "5\n");
}

// `size` bytes of a text, encoded raw, as pqs writes them: its length
// field, then the bytes.
struct LongMessage {
  std::vector<std::string> args;
  std::string bytes;
};

// Builds the command line and the bytes it should produce. The letters repeat every 26, which does
// not divide a block size such as 4096, so a lost or repeated block shows in the comparison.
LongMessage MessageOf(std::size_t size) {
  LongMessage message{{"encode", "-b", "string", std::string(size, '\0')}, ""};
  for (std::size_t i = 0; i < size; ++i) {
    message.args[3][i] = static_cast<char>('a' + i % 26);
  }
  for (int i = 0; i < 4; ++i) {
    // The length goes lowest byte first: a size of 1 << 20, or 0x100000, gives 00 00 10 00.
    message.bytes += static_cast<char>(size >> (8 * i) & 0xFF);
  }
  message.bytes += message.args[3];
  return message;
}

// Runs `args` with their output written to `descriptor` through FileOutput.
Outcome RunToFile(int descriptor, const std::vector<std::string>& args) {
  std::istringstream no_input;
  // Declared before the stream that uses it, so it is destroyed after it. The descriptor stays the
  // caller's to close.
  tools::FileOutput output(descriptor);
  std::ostream out(&output);
  std::ostringstream err;
  const int status = tools::RunPqs(args, no_input, out, err);
  return {status, "", err.str()};
}

// Reads `descriptor` to its end, slowly, into `bytes`.
void ReadSlowly(int descriptor, std::string& bytes) {
  char block[4096];
  while (true) {
    // The pause lets the writer get ahead and find the pipe full. A message of 1 MiB and 4 bytes
    // takes at least 257 reads of this block.
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    const ssize_t got = read(descriptor, block, sizeof block);
    if (got <= 0) break;
    bytes.append(block, static_cast<std::size_t>(got));
  }
  close(descriptor);
}

TEST(PqsFileOutputTest, AFailedWriteNamesItsCause) {
  const int full = open("/dev/full", O_WRONLY);
  const int closed = ClosedDescriptor();
  ASSERT_GE(closed, 0);
  const Failing cases[] = {
      {"closed", closed, "pqs: cannot write the output: Bad file descriptor\n"},
      {"full", full, "pqs: cannot write the output: No space left on device\n"},
  };
  for (const Failing& c : cases) {
    if (c.descriptor < 0) continue;  // no /dev/full here
    SCOPED_TRACE(c.label);
    // A short output fails at the flush, a long one while it is written.
    for (const std::size_t size : {std::size_t{1}, std::size_t{1} << 20}) {
      const Outcome outcome = RunToFile(c.descriptor, MessageOf(size).args);
      EXPECT_EQ(outcome.status, tools::kExitBadInput);
      EXPECT_EQ(outcome.err, c.error);
    }
  }
  if (full >= 0) close(full);
}

TEST(PqsFileOutputTest, ANonBlockingPipeIsWaitedForUntilAllIsWritten) {
  const Deadline deadline(kPipeSeconds);
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  ASSERT_EQ(fcntl(pipe_ends[1], F_SETFL, O_NONBLOCK), 0);
  const LongMessage message = MessageOf(std::size_t{1} << 20);
  std::string received;
  std::thread reader(ReadSlowly, pipe_ends[0], std::ref(received));
  const Outcome outcome = RunToFile(pipe_ends[1], message.args);
  close(pipe_ends[1]);
  reader.join();
  EXPECT_EQ(outcome.status, tools::kExitOk) << outcome.err;
  EXPECT_TRUE(received == message.bytes) << received.size() << " bytes";
}

// A non-blocking pipe takes what fits, down to one byte, and the rest once
// it is read: the first write of each case is cut short, where the pipe has
// one byte of room, and where all but one byte fit.
TEST(PqsFileOutputTest, ANonBlockingPipeTakesWhatFitsAndTheRestLater) {
#if defined(F_GETPIPE_SZ)
  const Deadline deadline(kPipeSeconds);
  struct Case {
    const char* what;
    std::size_t free;    // bytes of room before the write; 0 for all
    std::size_t beyond;  // bytes written beyond that room
  };
  const Case cases[] = {
      {"one byte of room", 1, 8192},
      {"all but the last byte fit", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    ASSERT_EQ(fcntl(pipe_ends[1], F_SETFL, O_NONBLOCK), 0);
    const int room = fcntl(pipe_ends[1], F_GETPIPE_SZ);
    ASSERT_GT(room, 8192);
    const std::size_t free =
        c.free != 0 ? c.free : static_cast<std::size_t>(room);
    const std::string filled(static_cast<std::size_t>(room) - free, 'f');
    if (!filled.empty()) {
      ASSERT_EQ(write(pipe_ends[1], filled.data(), filled.size()),
                static_cast<ssize_t>(filled.size()));
    }
    std::string bytes(free + c.beyond, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      bytes[i] = static_cast<char>('a' + i % 26);
    }
    std::string received;
    std::thread reader([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ReadSlowly(pipe_ends[0], received);
    });
    bool flushed = false;
    {
      tools::FileOutput output(pipe_ends[1]);
      flushed = output.sputn(bytes.data(),
                             static_cast<std::streamsize>(bytes.size())) ==
                    static_cast<std::streamsize>(bytes.size()) &&
                output.pubsync() == 0;
      EXPECT_EQ(output.WriteError(), "");
    }
    close(pipe_ends[1]);
    reader.join();
    EXPECT_TRUE(flushed);
    EXPECT_TRUE(received == filled + bytes)
        << received.size() << " bytes of " << filled.size() + bytes.size();
  }
#else
  GTEST_SKIP() << "no F_GETPIPE_SZ";
#endif
}

// On a file that takes nothing, each kind of write reports its failure: a
// byte that the full buffer cannot take, a short write that finds it full,
// and one larger than the buffer.
TEST(PqsFileOutputTest, EveryKindOfWriteReportsAFailure) {
  const int full = open("/dev/full", O_WRONLY);
  if (full < 0) GTEST_SKIP() << "no /dev/full here";
  const long long eof = std::char_traits<char>::eof();
  const std::vector<std::vector<BufferStep>> cases = {
      {{kBuffer - 1, kBuffer - 1, 0}, {1, 1, 0}, {0, eof, 0}},
      {{kBuffer - 1, kBuffer - 1, 0}, {1, 1, 0}, {1, 0, 0}},
      {{kBuffer + 1, 0, 0}},
      {{1, 1, 0}, {kSync, -1, 0}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i + 1));
    tools::FileOutput output(full);
    std::string written;
    RunBufferSteps(output, full, cases[i], written, false);
    EXPECT_EQ(output.WriteError(), "No space left on device");
  }
  close(full);
}

// After a failed write, every later one fails too, though the file would
// take it now: what follows a lost part of the output is never written.
TEST(PqsFileOutputTest, AfterAFailedWriteLaterWritesFail) {
  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  ASSERT_EQ(fcntl(pipe_ends[0], F_SETFL, O_NONBLOCK), 0);
  const int closed = ClosedDescriptor();
  ASSERT_GE(closed, 0);
  {
    tools::FileOutput output(closed);
    EXPECT_EQ(output.sputn("ab", 2), 2);
    EXPECT_EQ(output.pubsync(), -1);
    EXPECT_EQ(output.WriteError(), "Bad file descriptor");
    // The number names the pipe now.
    ASSERT_EQ(dup2(pipe_ends[1], closed), closed);
    EXPECT_EQ(output.sputn("cd", 2), 2);
    EXPECT_EQ(output.pubsync(), -1);
    const std::string large(std::size_t{1} << 17, 'x');
    EXPECT_EQ(
        output.sputn(large.data(), static_cast<std::streamsize>(large.size())),
        0);
    EXPECT_EQ(output.WriteError(), "Bad file descriptor");
  }
  close(closed);
  close(pipe_ends[1]);
  char byte = 0;
  EXPECT_EQ(read(pipe_ends[0], &byte, 1), 0) << "the pipe got '" << byte << "'";
  close(pipe_ends[0]);
}

TEST(PqsFileOutputTest, AWriteInterruptedByASignalIsMadeAgain) {
  const Deadline deadline(kPipeSeconds);
  const CatchingSignals catching;

  int pipe_ends[2];
  ASSERT_EQ(pipe(pipe_ends), 0);
  const LongMessage message = MessageOf(std::size_t{1} << 20);
  std::string received;
  // The pipe fills at once: the writer blocks, and each signal interrupts
  // it, before the reader begins.
  const pthread_t writer = pthread_self();
  std::thread reader([&] {
    for (int i = 0; i < 5; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      pthread_kill(writer, SIGUSR1);
    }
    ReadSlowly(pipe_ends[0], received);
  });
  const Outcome outcome = RunToFile(pipe_ends[1], message.args);
  close(pipe_ends[1]);
  reader.join();

  EXPECT_EQ(signals_caught.load(), 5);
  EXPECT_EQ(outcome.status, tools::kExitOk) << outcome.err;
  EXPECT_TRUE(received == message.bytes) << received.size() << " bytes";
}

#else

// The error line for ERROR_INVALID_HANDLE: `lead` and the system's text for
// it without its full stop and line end, as Windows and as Wine word it.
::testing::Matcher<std::string> InvalidHandleLine(const std::string& lead) {
  return ::testing::AnyOf(lead + "The handle is invalid\n",
                          lead + "Invalid handle\n");
}

TEST(PqsFileInputTest, APipeIsReadToItsEnd) {
  HANDLE read_end = nullptr;
  HANDLE write_end = nullptr;
  ASSERT_TRUE(CreatePipe(&read_end, &write_end, nullptr, 0));
  // The explicit 7 is needed because the text holds zero bytes, at which a plain C string would
  // end. The bytes 1A 0D 0A are ones a text-mode read would take as an end of file and a line end;
  // here they must come out as bool 1, then 13 and 10.
  const std::string message("\x05\0\0\0\x1A\r\n", 7);
  DWORD written = 0;
  ASSERT_TRUE(WriteFile(write_end, message.data(),
                        static_cast<DWORD>(message.size()), &written, nullptr));
  // Closed before decoding, as the read would otherwise wait for more. The 7 bytes stay in the
  // pipe.
  CloseHandle(write_end);
  tools::FileInput in(read_end);
  const Outcome outcome = Decode(in, {"decode", "-b", "int,bool,uchar,uchar"});
  CloseHandle(read_end);
  EXPECT_EQ(outcome.status, tools::kExitOk) << outcome.err;
  EXPECT_EQ(outcome.out, "5\n1\n13\n10\n");
}

TEST(PqsFileOutputTest, APipeTakesTheBytesAsTheyAre) {
  struct Case {
    std::vector<std::string> args;
    std::string bytes;
  };
  const Case cases[] = {
      {{"encode", "-b", "int", "10", "string", "\x1A\r\n"},
       std::string("\x0A\0\0\0\x03\0\0\0\x1A\r\n", 11)},
      {{"encode", "-b", "uchar", "10"}, "\x0A"},  // one byte alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.size());
    HANDLE read_end = nullptr;
    HANDLE write_end = nullptr;
    ASSERT_TRUE(CreatePipe(&read_end, &write_end, nullptr, 1 << 20));
    std::istringstream no_input;
    std::ostringstream err;
    {
      tools::FileOutput output(write_end);
      std::ostream out(&output);
      EXPECT_EQ(tools::RunPqs(c.args, no_input, out, err), tools::kExitOk)
          << err.str();
    }
    CloseHandle(write_end);
    char bytes[32];
    DWORD got = 0;
    ASSERT_TRUE(ReadFile(read_end, bytes, sizeof bytes, &got, nullptr));
    CloseHandle(read_end);
    EXPECT_EQ(std::string(bytes, got), c.bytes);
  }
}

// After a failed write every later one fails too: nothing that follows a
// lost part of the output is written, and the first cause is kept.
TEST(PqsFileOutputTest, AfterAFailedWriteLaterWritesFail) {
  tools::FileOutput output(nullptr);
  EXPECT_EQ(output.sputn("ab", 2), 2);
  EXPECT_EQ(output.pubsync(), -1);
  const std::string error = output.WriteError();
  EXPECT_NE(error, "");
  EXPECT_EQ(output.sputn("cd", 2), 2);
  EXPECT_EQ(output.pubsync(), -1);
  const std::string large(std::size_t{1} << 17, 'x');
  EXPECT_EQ(
      output.sputn(large.data(), static_cast<std::streamsize>(large.size())),
      0);
  EXPECT_EQ(output.WriteError(), error);
}

TEST(PqsFileOutputTest, AFailedWriteNamesItsCause) {
  std::istringstream no_input;
  tools::FileOutput output(nullptr);
  std::ostream out(&output);
  std::ostringstream err;
  EXPECT_EQ(tools::RunPqs({"list"}, no_input, out, err), tools::kExitBadInput);
  EXPECT_THAT(err.str(), InvalidHandleLine("pqs: cannot write the output: "));
}

TEST(PqsFileInputTest, AFailedReadNamesItsCauseAndPrintsNoResult) {
  tools::FileInput in(nullptr);
  const Outcome outcome = Decode(in, {"decode", "int"});
  EXPECT_EQ(outcome.status, tools::kExitBadInput);
  EXPECT_EQ(outcome.out, "");
  EXPECT_THAT(outcome.err,
              InvalidHandleLine("pqs: cannot read standard input: "));
}

#endif

}  // namespace
