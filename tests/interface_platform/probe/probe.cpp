// One use of the interface-only platform, named by the argument:
//   read_to_the_end          writes 4 bytes, reads them and 0 more; prints
//                            them
//   read_past_the_end        writes 4 bytes, reads 3, then 2
//   read_of_an_empty_stream  reads 0 bytes, then 1
//   fatal_report             makes a fatal report
// What must end the process prints "returned" if it returns. Standard
// output is flushed at once, as an abort would not.

#include <cstdint>
#include <cstdio>
#include <string>

#include "kiv/vintra/lumo/byte_stream.h"
#include "tovu_quen/tovu_quen.h"

namespace {

void Say(const char* line) {
  std::printf("%s\n", line);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string use = argc == 2 ? argv[1] : "";
  kiv::vintra::lumo::ByteStream stream;
  const std::uint8_t bytes[] = {1, 2, 3, 4};
  if (use == "read_to_the_end") {
    stream.Write(bytes, sizeof bytes);
    const std::uint8_t* read = stream.Read(4);
    std::printf("%d %d %d %d\n", read[0], read[1], read[2], read[3]);
    if (stream.Read(0) == nullptr) Say("a read of 0 bytes is null");
    return 0;
  }
  if (use == "read_past_the_end") {
    stream.Write(bytes, sizeof bytes);
    stream.Read(3);
    stream.Read(2);
  } else if (use == "read_of_an_empty_stream") {
    if (stream.Read(0) == nullptr) Say("a read of 0 bytes is null");
    stream.Read(1);
  } else if (use == "fatal_report") {
    tovu_quen_log("src\\probe", 7, "Probe", "PROBE",
                  tovu_quen_fatal(1, 11504, "Value is not a %s", "Probe"));
  } else {
    std::fprintf(stderr, "unknown use '%s'\n", use.c_str());
    return 2;
  }
  Say("returned");
  return 0;
}
