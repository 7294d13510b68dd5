// Runs a fuzz target's checks on saved inputs without libFuzzer, so that the
// seed corpus and every kept crash input are regression tests in any build.
//
//   <target>_replay [--seeds] PATH... [--seeds PATH...]...
//
// Each PATH is an input file, or a directory whose regular files (not
// recursed into) are inputs, taken in name order. The inputs of a PATH
// right after --seeds are seeds of the corpus: while one runs,
// fuzz::SeedName() is its file name, so that the target can check that the
// seed still means what its name says. The empty input runs first,
// as under libFuzzer. A failing check aborts, after the input's path has been
// printed; a path that cannot be read, or finding no input at all, is a
// failure too (exit status 1).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size);

namespace {

namespace fs = std::filesystem;

struct Input {
  fs::path file;
  bool seed;
};

bool Replay(const Input& input) {
  const fs::path& file = input.file;
  std::cerr << "replaying " << file.string() << std::endl;
  std::ifstream in(file, std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(in)),
                            std::istreambuf_iterator<char>());
  if (in.bad() || !in.is_open()) {
    std::cerr << "cannot read " << file.string() << "\n";
    return false;
  }
  const std::vector<std::uint8_t> bytes(content.begin(), content.end());
  fuzz::SeedName() = input.seed ? file.filename().string() : std::string();
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  fuzz::SeedName().clear();
  return true;
}

// The inputs that `path` names, or nothing (with a message) if it names none.
bool CollectInputs(const fs::path& path, bool seeds,
                   std::vector<Input>& inputs) {
  std::error_code error;
  if (fs::is_regular_file(path, error)) {
    inputs.push_back({path, seeds});
    return true;
  }
  if (!fs::is_directory(path, error)) {
    std::cerr << "no input file or directory at " << path.string() << "\n";
    return false;
  }
  std::vector<fs::path> files;
  for (fs::directory_iterator it(path, error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_regular_file(error)) files.push_back(it->path());
  }
  if (error) {
    std::cerr << "cannot list " << path.string() << ": " << error.message()
              << "\n";
    return false;
  }
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) inputs.push_back({file, seeds});
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<Input> inputs;
  bool ok = true;
  for (int i = 1; i < argc; ++i) {
    const bool seeds = std::string(argv[i]) == "--seeds" && ++i < argc;
    if (i < argc) ok = CollectInputs(argv[i], seeds, inputs) && ok;
  }
  if (!ok) return 1;
  if (inputs.empty()) {
    std::cerr << "no inputs to replay\n";
    return 1;
  }

  LLVMFuzzerTestOneInput(nullptr, 0);
  for (const Input& input : inputs) {
    if (!Replay(input)) return 1;
  }
  std::cout << "replayed " << inputs.size() << " inputs and the empty one\n";
  return 0;
}
