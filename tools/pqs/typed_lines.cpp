#include "pqs/typed_lines.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "internal/wire_form.h"
#include "pqs/errors.h"
#include "pqs/text_format.h"
#include "pqs/value_codecs.h"

namespace kiv::iface::printqualitysettings::tools {
namespace {

// Below this capacity a text grows as std::string grows it, by doubling:
// what that costs beyond the bound is less than a few MiB.
constexpr std::size_t kDoublingBelow = std::size_t{1} << 20;

// The longest text pqs can read: a wire text's, or less where a std::string
// holds less (2^30 - 1 bytes on 32-bit platforms with libstdc++).
std::size_t LongestText() {
  return std::min(internal::kLongestWireText, std::string().max_size());
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string AtColumn(std::size_t column) {
  return " at column " + std::to_string(column);
}

// The byte that the escape at the start of `text` stands for, into `byte`,
// and how many characters it takes; 0 when `text` holds no whole escape
// there.
std::size_t WholeEscape(std::string_view text, char& byte) {
  if (text.size() < 2) return 0;
  if (const std::optional<char> escaped = EscapedByte(text[1])) {
    byte = *escaped;
    return 2;
  }
  if (text[1] != 'x' || text.size() < 4) return 0;
  const int high = HexDigitValue(text[2]);
  const int low = HexDigitValue(text[3]);
  if (high < 0 || low < 0) return 0;
  byte = static_cast<char>(high << 4 | low);
  return 4;
}

}  // namespace

void AppendGrowing(std::string& text, std::string_view bytes) {
  const std::size_t needed = text.size() + bytes.size();
  if (needed > text.capacity() && text.capacity() >= kDoublingBelow) {
    // reserve() of a fresh string takes exactly what it is asked for, where
    // that of a string with room may double it (libstdc++).
    std::string grown;
    grown.reserve(std::max(
        needed,
        std::min(text.max_size(), text.capacity() + text.capacity() / 8)));
    grown.append(text);
    text.swap(grown);
  }
  text.append(bytes);
}

struct TypedLineReader::Word {
  std::string head;
  std::size_t size = 0;
  std::size_t colons = 0;
  std::size_t colon_at = 0;
  bool digits_and_colons = true;

  void Add(char c) {
    if (head.size() < kShownBytes) head += c;
    if (c == ':') {
      ++colons;
      colon_at = size;
    } else if (!IsDigit(c)) {
      digits_and_colons = false;
    }
    ++size;
  }
  // "OFFSET:LENGTH", as decode --offsets begins a line.
  bool IsOffsets() const {
    return !Cut() && digits_and_colons && colons == 1 && colon_at > 0 &&
           colon_at + 1 < size;
  }
  // Whether ReadWord stopped at its limit, before the word's end.
  bool Cut() const { return size > kShownBytes; }
  std::string Shown() const {
    return Cut() ? ShownCut(head) : tools::Shown(head, size);
  }
};

std::optional<char> TypedLineReader::Peek() {
  if (pending_cr_) return '\r';
  if (line_ended_) return std::nullopt;
  const std::string_view buffered = input_.Buffered();
  if (buffered.empty()) {
    line_ended_ = true;
    return std::nullopt;
  }
  const char c = buffered.front();
  if (c != '\n' && c != '\r') return c;
  input_.Skip(1);
  if (c == '\r') {
    // The line's end when "\n" or the input's end follows, else a byte of
    // the line, taken from the input already.
    const std::string_view after = input_.Buffered();
    if (!after.empty() && after.front() != '\n') {
      pending_cr_ = true;
      return '\r';
    }
    if (!after.empty()) input_.Skip(1);
  }
  line_ended_ = true;
  return std::nullopt;
}

void TypedLineReader::Take() {
  if (pending_cr_) {
    pending_cr_ = false;
  } else {
    input_.Skip(1);
  }
  ++column_;
}

void TypedLineReader::SkipBlanks() {
  for (std::optional<char> c = Peek(); c && IsBlank(*c); c = Peek()) Take();
}

TypedLineReader::Word TypedLineReader::ReadWord() {
  // No type name or OFFSET:LENGTH is longer than kShownBytes: a longer word
  // is read no further than its first byte past them.
  Word word;
  for (std::optional<char> c = Peek(); c && !IsBlank(*c) && !word.Cut();
       c = Peek()) {
    word.Add(*c);
    Take();
  }
  return word;
}

void TypedLineReader::ReadValue(std::string& value) {
  // Once `value` is full, a blank can only be one after the value, and any
  // other byte makes it too long.
  std::size_t kept = 0;  // up to the last byte that is no blank
  for (std::optional<char> c = Peek(); c; c = Peek()) {
    Take();
    const bool full = value.size() >= kLongestValue;
    if (IsBlank(*c)) {
      if (!full) value += *c;
      continue;
    }
    if (full) throw InputError(TooLongValue(ShownCut(value + *c)));
    value += *c;
    kept = value.size();
  }
  value.resize(kept);
}

void TypedLineReader::SkipRest() {
  while (true) {
    if (!pending_cr_ && !line_ended_) {
      // A run of bytes up to the next that may end the line, a block at a
      // time.
      const std::string_view buffered = input_.Buffered();
      const std::size_t run =
          std::min(buffered.find_first_of("\n\r"), buffered.size());
      if (run > 0) {
        input_.Skip(run);
        column_ += run;
        continue;
      }
    }
    if (!Peek()) return;
    Take();
  }
}

bool TypedLineReader::UnquoteBuffered(std::string& value) {
  if (pending_cr_ || line_ended_) return false;
  const std::string_view buffered = input_.Buffered();
  char unquoted[4096];
  std::size_t held = 0;
  std::size_t at = 0;
  while (at < buffered.size()) {
    const char c = buffered[at];
    if (c == '"' || c == '\n' || c == '\r') break;
    if (c != '\\') {
      unquoted[held++] = c;
      ++at;
    } else {
      // A bad escape, which ReadQuoted tells, or one that the block's end
      // cuts, which it reads across the blocks.
      const std::size_t length =
          WholeEscape(buffered.substr(at), unquoted[held]);
      if (length == 0) break;
      ++held;
      at += length;
    }
    if (held == sizeof unquoted) {
      AppendGrowing(value, std::string_view(unquoted, held));
      held = 0;
    }
  }
  AppendGrowing(value, std::string_view(unquoted, held));
  input_.Skip(at);
  column_ += at;
  return at > 0;
}

void TypedLineReader::ReadQuoted(std::string& value) {
  const std::size_t opened = column_ + 1;
  if (Peek() != '"') {
    throw InputError("a text begins with \"" + AtColumn(opened) +
                     ": write it as decode shows it, such as \"ab\\n\"");
  }
  Take();
  // Past the longest text no closing quote can make it valid: it fails
  // here, within a block of its limit, rather than at its line's end. Where
  // that limit is std::string's own, growing past it throws length_error.
  const std::size_t longest = LongestText();
  const auto too_long = [&] {
    return InputError("the text opened" + AtColumn(opened) +
                      " is longer than the " + std::to_string(longest) +
                      (longest == internal::kLongestWireText
                           ? " bytes a wire text can hold"
                           : " bytes a text can hold here"));
  };
  try {
    while (true) {
      if (value.size() > longest) throw too_long();
      if (UnquoteBuffered(value)) continue;
      const std::optional<char> c = Peek();
      if (!c) {
        throw InputError("the text opened" + AtColumn(opened) +
                         " has no closing \"");
      }
      Take();
      if (*c == '"') break;
      if (*c != '\\') {  // a "\r" inside the line
        AppendGrowing(value, std::string_view(&*c, 1));
        continue;
      }
      const std::size_t escape = column_;
      if (const std::optional<char> letter = Peek()) {
        if (const std::optional<char> byte = EscapedByte(*letter)) {
          Take();
          AppendGrowing(value, std::string_view(&*byte, 1));
          continue;
        }
        if (*letter == 'x') {
          Take();
          const std::optional<char> high = Peek();
          if (high && HexDigitValue(*high) >= 0) {
            Take();
            const std::optional<char> low = Peek();
            if (low && HexDigitValue(*low) >= 0) {
              Take();
              const auto byte = static_cast<char>(HexDigitValue(*high) << 4 |
                                                  HexDigitValue(*low));
              AppendGrowing(value, std::string_view(&byte, 1));
              continue;
            }
          }
        }
      }
      throw InputError("bad escape" + AtColumn(escape) +
                       ": the escapes are \\\" \\\\ \\n \\r \\t and \\xHH");
    }
  } catch (const std::length_error&) {
    throw too_long();
  }
  const std::size_t after = column_ + 1;
  SkipBlanks();
  if (!AtEnd()) {
    throw InputError("more" + AtColumn(after) + " after the text's closing \"");
  }
}

bool TypedLineReader::Next(const WireType*& type, std::string& value) {
  while (true) {
    ++line_;
    column_ = 0;
    line_ended_ = false;
    if (input_.Buffered().empty()) return false;
    SkipBlanks();
    const std::optional<char> first = Peek();
    if (!first) continue;  // a blank line
    if (*first == '#') {
      SkipRest();
      continue;
    }
    Word word = ReadWord();
    if (IsDigit(*first)) {
      if (!word.IsOffsets()) {
        throw InputError(word.Shown() + " is neither a type nor OFFSET:LENGTH");
      }
      SkipBlanks();
      if (AtEnd()) throw InputError("no TYPE VALUE after " + word.Shown());
      word = ReadWord();
    }
    type = word.Cut() ? nullptr : FindWireType(word.head);
    if (type == nullptr) throw InputError(UnknownShownType(word.Shown()));
    SkipBlanks();
    if (AtEnd()) throw InputError("the line has no VALUE");
    value.clear();
    if (type->quoted) {
      ReadQuoted(value);
    } else {
      ReadValue(value);
    }
    return true;
  }
}

}  // namespace kiv::iface::printqualitysettings::tools
