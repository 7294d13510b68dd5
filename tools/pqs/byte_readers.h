#ifndef PRINTQUALITYSETTINGS_TOOLS_PQS_BYTE_READERS_H_
#define PRINTQUALITYSETTINGS_TOOLS_PQS_BYTE_READERS_H_

// The bytes of a message as decode takes them: from hex text or raw bytes
// read as they arrive, or from bytes already in memory.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pqs/errors.h"
#include "pqs/io.h"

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

// An Input taken a block at a time: a read may take bytes beyond what is
// used, which are then lost to whoever reads the input next. Before each
// read that may wait, the output `tied` to it (if any) is flushed, so that
// what was printed so far shows while more input is awaited. A failed read
// throws UnreadableInput "cannot read NAME: ...".
class BlockInput {
 public:
  BlockInput(Input& in, std::ostream* tied, std::string name)
      : in_(in), tied_(tied), name_(std::move(name)), block_(kBlockSize) {}

  // The bytes read and not yet taken, after reading a block if there are
  // none; empty at the end of the input.
  std::string_view Buffered();
  void Skip(std::size_t count) { position_ += count; }
  bool HasBuffered() const { return position_ < size_; }
  // The next byte of the input, or nothing at its end.
  std::optional<char> Next();
  // The next line, without its "\n", into `line`; false at the end of the
  // input. The last line need not end with "\n".
  bool NextLine(std::string& line);

 private:
  static constexpr std::size_t kBlockSize = std::size_t{64} << 10;

  Input& in_;
  std::ostream* tied_;
  std::string name_;
  std::vector<char> block_;
  std::size_t size_ = 0;
  std::size_t position_ = 0;
  bool ended_ = false;
};

// Raw bytes from standard input, as they come.
class RawReader final : public ByteSource {
 public:
  RawReader(Input& in, std::ostream* tied)
      : input_(in, tied, "standard input") {}
  std::size_t Take(std::vector<std::uint8_t>& bytes, std::size_t most) override;

 private:
  BlockInput input_;
};

// Pairs of hex digits from standard input, either case. White space may
// stand between bytes but not between a byte's two digits.
class HexReader final : public ByteSource {
 public:
  HexReader(Input& in, std::ostream* tied)
      : input_(in, tied, "standard input") {}
  std::size_t Take(std::vector<std::uint8_t>& bytes, std::size_t most) override;

 private:
  // The byte that `c` completes, if any; throws InputError for a character
  // that is no hex digit or white space, or a byte split by white space.
  std::optional<std::uint8_t> Feed(char c);
  // At the end of the text: throws InputError if a byte is begun.
  void Finish() const;

  BlockInput input_;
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

// Bytes in memory, and the error that ends them, if any: how many are left
// is known when none does; once the bytes are taken, a Take throws it.
class ByteBuffer final : public ByteSource {
 public:
  explicit ByteBuffer(std::vector<std::uint8_t> bytes,
                      std::optional<InputError> error = std::nullopt)
      : bytes_(std::move(bytes)), error_(std::move(error)) {}
  std::size_t Take(std::vector<std::uint8_t>& bytes, std::size_t most) override;
  std::optional<std::size_t> Left() const override {
    if (error_) return std::nullopt;
    return bytes_.size() - position_;
  }

 private:
  std::vector<std::uint8_t> bytes_;
  std::optional<InputError> error_;
  std::size_t position_ = 0;
};

// The bytes that the hex text `hex` stands for, up to its first fault,
// which a Take then throws as HexReader does when it reaches it: so a hex
// argument decodes as the same hex on standard input.
ByteBuffer HexBuffer(std::string_view hex);

}  // namespace kiv::iface::printqualitysettings::tools

#endif  // PRINTQUALITYSETTINGS_TOOLS_PQS_BYTE_READERS_H_
