/*
 * Turns values, names and help text into the strings that messages and help print. Quoting works
 * byte by byte through AppendShown, which Quoted and WriteQuoted share; EscapedByte reads the same
 * two tables the other way round. Shown and ShownCut put a length limit on top of quoting, while
 * Wrapped and Filled break lines by counting bytes as columns. The functions keep no state between
 * calls.
 */
#include "pqs/text_format.h"

#include <sstream>

namespace kiv::iface::printqualitysettings::tools {
namespace {

// The bytes that Quoted writes as a backslash and a letter, and the letters.
constexpr std::string_view kEscaped = "\"\\\n\r\t";
// Parallel to kEscaped: the same index must give a byte and its letter, as AppendShown and
// EscapedByte look up in opposite directions. Index 2 pairs a line feed with 'n'.
constexpr std::string_view kEscapeLetters = "\"\\nrt";

bool IsPrintable(unsigned char byte) { return byte >= 0x20 && byte < 0x7F; }

// Appends `c` as it shows between the quotes.
void AppendShown(std::string& to, char c) {
  // Where char is signed, a byte such as 0xC3 would be negative and its shift would index before
  // kHexDigits.
  const auto byte = static_cast<unsigned char>(c);
  if (const std::size_t escape = kEscaped.find(c);
      escape != std::string_view::npos) {
    to += '\\';
    to += kEscapeLetters[escape];
  } else if (IsPrintable(byte)) {
    to += c;
  } else {
    to += "\\x";
    to += kHexDigits[byte >> 4];
    to += kHexDigits[byte & 0xF];
  }
}

}  // namespace

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) AppendShown(quoted, c);
  quoted += '"';
  return quoted;
}

std::string Shown(std::string_view head, std::size_t size,
                  std::string (*quote)(std::string_view)) {
  if (size <= kShownBytes) return quote(head.substr(0, size));
  std::string shown = quote(head.substr(0, kShownBytes));
  // Inserting at size - 1 relies on `quote` ending its result with a one-byte closing quote.
  shown.insert(shown.size() - 1, "\xE2\x80\xA6");  // U+2026, "…"
  return shown + " (" + CountOf(size, "byte") + ")";
}

std::string ShownCut(std::string_view head) {
  std::string shown = Quoted(head.substr(0, kShownBytes));
  shown.insert(shown.size() - 1, "\xE2\x80\xA6");
  return shown + " (more than " + CountOf(kShownBytes, "byte") + ")";
}

void WriteQuoted(std::ostream& out, std::string_view text) {
  constexpr std::size_t kBlock = std::size_t{64} << 10;
  std::string block = "\"";
  // A block holds at most kBlock - 1 bytes before an append, so neither a four-byte \xHH nor the
  // final quote makes it grow.
  block.reserve(kBlock + 4);  // a block and the longest escape
  for (const char c : text) {
    AppendShown(block, c);
    if (block.size() >= kBlock) {
      out.write(block.data(), static_cast<std::streamsize>(block.size()));
      block.clear();
    }
  }
  block += '"';
  out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

std::optional<char> EscapedByte(char letter) {
  const std::size_t found = kEscapeLetters.find(letter);
  if (found == std::string_view::npos) return std::nullopt;
  return kEscaped[found];
}

std::optional<int> HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

std::string CountOf(std::size_t count, std::string_view noun) {
  std::string text = std::to_string(count) + " ";
  text += noun;
  if (count != 1) text += 's';
  return text;
}

std::string Joined(const std::vector<std::string_view>& items,
                   std::string_view separator) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += separator;
    text += items[i];
  }
  return text;
}

std::string Padded(std::string_view text, std::size_t width) {
  std::string padded(text);
  if (padded.size() < width) padded.append(width - padded.size(), ' ');
  return padded;
}

std::string Wrapped(std::string_view lead,
                    const std::vector<std::string_view>& items,
                    std::size_t indent) {
  constexpr std::size_t kWidth = kHelpWidth;
  std::string text(lead);
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The comma belongs to the item before measuring, so it can't push a line past the limit.
    const std::string item =
        std::string(items[i]) + (i + 1 < items.size() ? "," : "");
    if (i > 0) {
      if (text.size() - line_start + 1 + item.size() > kWidth) {
        text += '\n';
        // Taken before the indent is appended, so the indent counts towards the line's width.
        line_start = text.size();
        text.append(indent, ' ');
      } else {
        text += ' ';
      }
    }
    text += item;
  }
  return text;
}

std::string Filled(std::string_view text, std::size_t indent) {
  std::string filled;
  std::size_t width = indent;  // of the line being filled
  std::istringstream words{std::string(text)};
  for (std::string word; words >> word;) {
    if (!filled.empty()) {
      // The 1 is the space before the word: at width 60 an 11-byte word just fits 72, a 12-byte
      // one wraps. A word too long for any line stays whole.
      if (width + 1 + word.size() > kHelpWidth) {
        filled += '\n';
        filled.append(indent, ' ');
        width = indent;
      } else {
        filled += ' ';
        ++width;
      }
    }
    filled += word;
    width += word.size();
  }
  return filled;
}

}  // namespace kiv::iface::printqualitysettings::tools
