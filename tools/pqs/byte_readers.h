#ifndef PRINTQUALITYSETTINGS_TOOLS_PQS_BYTE_READERS_H_
#define PRINTQUALITYSETTINGS_TOOLS_PQS_BYTE_READERS_H_

// The bytes of a message as decode takes them: from hex text or raw bytes
// read as they arrive, or from bytes already in memory.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

#include "pqs/pqs.h"

namespace kiv::iface::printqualitysettings::tools {

class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // Appends from 1 to `most` bytes (most > 0) to `bytes`, reading the input
  // only when no byte is at hand; returns how many, 0 at the message's end.
  // Throws InputError for bad hex or an input that cannot be read.
  virtual std::size_t Take(std::vector<std::uint8_t>& bytes,
                           std::size_t most) = 0;

  // How many bytes are left, when that is known without reading on.
  virtual std::optional<std::size_t> Left() const { return std::nullopt; }
};

// Takes an Input a block at a time. Before each read that may wait, the
// output `tied` to it (if any) is flushed, so that the values decoded so far
// show while more input is awaited.
class BlockReader : public ByteSource {
 protected:
  BlockReader(Input& in, std::ostream* tied) : in_(in), tied_(tied) {}

  // The next byte of the input, or nothing at its end.
  std::optional<char> Next();
  bool HasBuffered() const { return position_ < size_; }

 private:
  Input& in_;
  std::ostream* tied_;
  char block_[4096];
  std::size_t size_ = 0;
  std::size_t position_ = 0;
  bool ended_ = false;
};

// Raw bytes, as they come.
class RawReader final : public BlockReader {
 public:
  RawReader(Input& in, std::ostream* tied) : BlockReader(in, tied) {}
  std::size_t Take(std::vector<std::uint8_t>& bytes, std::size_t most) override;
};

// Pairs of hex digits, either case. White space may stand between bytes but
// not between a byte's two digits. Keeps no more than one block of the text.
class HexReader final : public BlockReader {
 public:
  HexReader(Input& in, std::ostream* tied) : BlockReader(in, tied) {}
  std::size_t Take(std::vector<std::uint8_t>& bytes, std::size_t most) override;

 private:
  // The byte that `c` completes, if any; throws InputError for a character
  // that is no hex digit or white space, or a byte split by white space.
  std::optional<std::uint8_t> Feed(char c);
  // At the end of the text: throws InputError if a byte is begun.
  void Finish() const;

  std::size_t line_ = 1;
  std::size_t column_ = 0;
  int high_digit_ = -1;  // the first digit of a byte begun, or -1
  std::size_t high_line_ = 0;
  std::size_t high_column_ = 0;
  // White space after the first digit: an error if a digit follows, the
  // end of the text inside a byte if nothing does.
  bool split_ = false;
  std::size_t split_line_ = 0;
  std::size_t split_column_ = 0;
};

// Bytes in memory; how many are left is known.
class ByteBuffer final : public ByteSource {
 public:
  explicit ByteBuffer(std::vector<std::uint8_t> bytes)
      : bytes_(std::move(bytes)) {}
  std::size_t Take(std::vector<std::uint8_t>& bytes, std::size_t most) override;
  std::optional<std::size_t> Left() const override {
    return bytes_.size() - position_;
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

// The bytes that the hex text `hex` stands for; throws InputError as
// HexReader does.
std::vector<std::uint8_t> HexBytes(std::string_view hex);

}  // namespace kiv::iface::printqualitysettings::tools

#endif  // PRINTQUALITYSETTINGS_TOOLS_PQS_BYTE_READERS_H_
