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

constexpr std::string_view kBlanks = " \t";
bool IsBlank(char c) { return kBlanks.find(c) != std::string_view::npos; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The bytes that end a run of a text's bytes that stand for themselves.
constexpr std::string_view kEndsLiteralRun = "\"\\\n\r";

std::string AtColumn(std::size_t column) {
  return " at column " + std::to_string(column);
}

// No type name or OFFSET:LENGTH is longer than kShownBytes: a word that is
// has been read no further than its first byte past them.
bool IsCut(const std::string& word) { return word.size() > kShownBytes; }

std::string ShownWord(const std::string& word) {
  return IsCut(word) ? ShownCut(word) : Quoted(word);
}

// Whether `word`, which begins with a digit, is "OFFSET:LENGTH", as decode
// --offsets begins a line.
bool IsOffsets(const std::string& word) {
  constexpr std::string_view kDigits = "0123456789";
  const std::size_t colon = word.find_first_not_of(kDigits);
  return !IsCut(word) && colon != std::string::npos && word[colon] == ':' &&
         colon + 1 < word.size() &&
         word.find_first_not_of(kDigits, colon + 1) == std::string::npos;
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

std::optional<char> TypedLineReader::Peek() {
  if (pending_cr_) return '\r';
  if (this_line_.ended) return std::nullopt;
  const std::string_view buffered = input_.Buffered();
  if (buffered.empty()) return std::nullopt;  // the input's end, for good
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
  this_line_.ended = true;
  return std::nullopt;
}

void TypedLineReader::Take() {
  if (pending_cr_) {
    pending_cr_ = false;
  } else {
    input_.Skip(1);
  }
  ++this_line_.column;
}

void TypedLineReader::SkipBlanks() {
  for (std::optional<char> c = Peek(); c && IsBlank(*c); c = Peek()) Take();
}

std::string TypedLineReader::ReadWord() {
  std::string word;
  for (std::optional<char> c = Peek(); c && !IsBlank(*c) && !IsCut(word);
       c = Peek()) {
    word += *c;
    Take();
  }
  return word;
}

void TypedLineReader::ReadValue(std::string& value) {
  // Once `value` is full, a blank can only be one after the value, and any
  // other byte makes it too long.
  for (std::optional<char> c = Peek(); c; c = Peek()) {
    Take();
    if (value.size() < kLongestValue) {
      value += *c;
    } else if (!IsBlank(*c)) {
      throw InputError(TooLongValue(ShownCut(value + *c)));
    }
  }
  value.erase(value.find_last_not_of(kBlanks) + 1);
}

void TypedLineReader::SkipRest() {
  while (true) {
    // The bytes up to the next that may end the line, a block at a time.
    const std::string_view buffered = input_.Buffered();
    input_.Skip(std::min(buffered.find_first_of("\n\r"), buffered.size()));
    if (!Peek()) return;
    Take();  // a "\r" inside the line, or the next block's first byte
  }
}

void TypedLineReader::TakeLiteralRun(std::string& value) {
  const std::string_view buffered = input_.Buffered();
  const std::size_t run =
      std::min(buffered.find_first_of(kEndsLiteralRun), buffered.size());
  AppendGrowing(value, buffered.substr(0, run));
  input_.Skip(run);
  this_line_.column += run;
}

void TypedLineReader::ReadQuoted(std::string& value) {
  const std::size_t opened = this_line_.column + 1;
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
  // The value of the hex digit that comes next, which is then taken.
  const auto take_hex_digit = [this]() -> std::optional<int> {
    const std::optional<char> c = Peek();
    const std::optional<int> digit = c ? HexDigitValue(*c) : std::nullopt;
    if (digit) Take();
    return digit;
  };
  try {
    while (true) {
      TakeLiteralRun(value);
      if (value.size() > longest) throw too_long();
      const std::optional<char> c = Peek();
      if (!c) {
        throw InputError("the text opened" + AtColumn(opened) +
                         " has no closing \"");
      }
      Take();
      if (*c == '"') break;
      if (*c != '\\') {  // a "\r" inside the line, or a block's first byte
        AppendGrowing(value, std::string_view(&*c, 1));
        continue;
      }
      const std::size_t escape = this_line_.column;
      if (const std::optional<char> letter = Peek()) {
        if (const std::optional<char> byte = EscapedByte(*letter)) {
          Take();
          AppendGrowing(value, std::string_view(&*byte, 1));
          continue;
        }
        if (*letter == 'x') {
          Take();
          if (const std::optional<int> high = take_hex_digit()) {
            if (const std::optional<int> low = take_hex_digit()) {
              const auto byte = static_cast<char>(*high << 4 | *low);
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
  const std::size_t after = this_line_.column + 1;
  SkipBlanks();
  if (!AtEnd()) {
    throw InputError("more" + AtColumn(after) + " after the text's closing \"");
  }
}

bool TypedLineReader::Next(const WireType*& type, std::string& value) {
  while (true) {
    ++line_;
    this_line_ = LineState();
    if (input_.Buffered().empty()) return false;
    SkipBlanks();
    const std::optional<char> first = Peek();
    if (!first) continue;  // a blank line
    if (*first == '#') {
      SkipRest();
      continue;
    }
    std::string word = ReadWord();
    if (IsDigit(*first)) {
      if (!IsOffsets(word)) {
        throw InputError(ShownWord(word) +
                         " is neither a type nor OFFSET:LENGTH");
      }
      SkipBlanks();
      if (AtEnd()) throw InputError("no TYPE VALUE after " + ShownWord(word));
      word = ReadWord();
    }
    type = IsCut(word) ? nullptr : FindWireType(word);
    if (type == nullptr) throw InputError(UnknownShownType(ShownWord(word)));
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
