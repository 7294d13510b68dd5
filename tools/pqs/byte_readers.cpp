/*
 * Turns input into message bytes through one call, Take, whether the input is raw, hex text or
 * already in memory. BlockInput holds one block and refills it only once it is used up; the raw
 * and hex readers draw on it and so wait for input only when they have nothing to give. HexReader
 * carries a half-read byte and its place from one Take to the next, so a pair of digits may
 * straddle two blocks. HexBuffer runs that same reader over a string and stores the bytes along
 * with the error that stopped it.
 */
#include "pqs/byte_readers.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "pqs/errors.h"
#include "pqs/text_format.h"

namespace kiv::iface::printqualitysettings::tools {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' ||
         c == '\f';
}

std::string Where(std::size_t line, std::size_t column) {
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// A text in memory, read once.
class TextInput final : public Input {
 public:
  // Only a view is kept, so the text must outlive this object.
  explicit TextInput(std::string_view text) : text_(text) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t count = std::min(size, text_.size());
    text_.copy(buffer, count);
    text_.remove_prefix(count);
    return count;
  }

 private:
  std::string_view text_;
};

}  // namespace

std::string_view BlockInput::Buffered() {
  // Once a read has returned 0, the input is not read again, however often this is called.
  if (position_ == size_ && !ended_) {
    if (tied_ != nullptr) tied_->flush();
    try {
      size_ = in_.Read(block_.data(), block_.size());
    } catch (const ReadError& error) {
      throw UnreadableInput("cannot read " + name_ + ": " + error.what());
    }
    position_ = 0;
    ended_ = size_ == 0;
  }
  return {block_.data() + position_, size_ - position_};
}

std::optional<char> BlockInput::Next() {
  const std::string_view buffered = Buffered();
  if (buffered.empty()) return std::nullopt;
  // Skip only moves the position, so the view still points at the byte taken; the next refill
  // would overwrite it.
  Skip(1);
  return buffered.front();
}

bool BlockInput::NextLine(std::string& line) {
  line.clear();
  bool any = false;
  while (true) {
    const std::string_view buffered = Buffered();
    if (buffered.empty()) return any;
    any = true;
    const std::size_t end = buffered.find('\n');
    // Without a line end in the block, `end` is npos and the whole rest is appended; the loop then
    // goes on with the next block.
    line.append(buffered.substr(0, end));
    if (end != std::string_view::npos) {
      Skip(end + 1);
      return true;
    }
    Skip(buffered.size());
  }
}

std::size_t RawReader::Take(std::vector<std::uint8_t>& bytes,
                            std::size_t most) {
  const std::string_view buffered = input_.Buffered();
  const std::size_t count = std::min(most, buffered.size());
  const std::size_t held = bytes.size();
  bytes.resize(held + count);
  // An empty vector's data() may be null, which memcpy must not be given even for no bytes.
  if (count != 0) std::memcpy(bytes.data() + held, buffered.data(), count);
  input_.Skip(count);
  return count;
}

std::size_t HexReader::Take(std::vector<std::uint8_t>& bytes,
                            std::size_t most) {
  std::size_t taken = 0;
  // Until one byte is complete this may wait for input; after that it uses only what is buffered,
  // so finished bytes are not held back.
  while (taken < most && (taken == 0 || input_.HasBuffered())) {
    const std::optional<char> c = input_.Next();
    if (!c) {
      Finish();
      break;
    }
    if (const std::optional<std::uint8_t> byte = Feed(*c)) {
      bytes.push_back(*byte);
      ++taken;
    }
  }
  return taken;
}

std::optional<std::uint8_t> HexReader::Feed(char c) {
  ++column_;
  const std::optional<int> digit = HexDigitValue(c);
  const bool space = IsSpace(c);
  // Tested before the digit is looked at: in "4 1" the error names the space at column 2 and the 4
  // at column 1.
  if (split_ && !space) {
    throw InputError(
        "hex input: white space at " + Where(split_line_, split_column_) +
        " splits the byte begun at " + Where(high_line_, high_column_));
  }
  if (digit) {
    if (high_digit_ < 0) {
      high_digit_ = *digit;
      high_line_ = line_;
      high_column_ = column_;
      return std::nullopt;
    }
    // For "4B", 4 << 4 | 11 gives 75, which is 0x4B.
    const auto byte = static_cast<std::uint8_t>(high_digit_ << 4 | *digit);
    high_digit_ = -1;
    return byte;
  }
  if (!space) {
    throw InputError("hex input: " + Shown(std::string_view(&c, 1)) + " at " +
                     Where(line_, column_) + " is not a hex digit");
  }
  if (high_digit_ >= 0 && !split_) {
    split_ = true;
    split_line_ = line_;
    split_column_ = column_;
  }
  if (c == '\n') {
    ++line_;
    column_ = 0;
  }
  return std::nullopt;
}

void HexReader::Finish() const {
  if (high_digit_ >= 0) {
    throw InputError("hex input ends inside a byte: the digit at " +
                     Where(high_line_, high_column_) + " has no second digit");
  }
}

std::size_t ByteBuffer::Take(std::vector<std::uint8_t>& bytes,
                             std::size_t most) {
  const std::size_t count = std::min(most, bytes_.size() - position_);
  // The error waits until the bytes before it are taken, and every later Take throws it again.
  if (count == 0 && error_) throw *error_;
  const auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(position_);
  bytes.insert(bytes.end(), first, first + static_cast<std::ptrdiff_t>(count));
  position_ += count;
  return count;
}

ByteBuffer HexBuffer(std::string_view hex) {
  TextInput text(hex);
  HexReader reader(text, nullptr);
  std::vector<std::uint8_t> bytes;
  try {
    // Take appends straight to `bytes`, so those completed before a throw survive: "41 4g" leaves
    // 0x41 and the error.
    while (reader.Take(bytes, std::numeric_limits<std::size_t>::max()) != 0) {
    }
  } catch (const InputError& error) {
    return ByteBuffer(std::move(bytes), error);
  }
  return ByteBuffer(std::move(bytes));
}

}  // namespace kiv::iface::printqualitysettings::tools
