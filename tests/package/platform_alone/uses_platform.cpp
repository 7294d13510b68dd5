// Calls each stand-in once: a byte written and read back, and a report
// built and logged (to standard error).

#include <cstdint>
#include <cstdio>

#include "kiv/vintra/lumo/byte_stream.h"
#include "tovu_quen/tovu_quen.h"

int main() {
  kiv::vintra::lumo::ByteStream stream;
  const std::uint8_t byte = 0x2A;
  stream.Write(&byte, 1);
  if (*stream.Read(1) != byte) {
    std::fprintf(stderr, "uses_platform: the byte did not come back\n");
    return 1;
  }
  tovu_quen_log("uses_platform.cpp", __LINE__, "main", "PARENT",
                tovu_quen_fatal(1, 2, "reported: %s", "by the parent"));
  return 0;
}
