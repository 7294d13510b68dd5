#ifndef PRINTQUALITYSETTINGS_TOOLS_PQS_TEXT_FORMAT_H_
#define PRINTQUALITYSETTINGS_TOOLS_PQS_TEXT_FORMAT_H_

// Small text builders shared by the values, the errors and the help.

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kiv::iface::printqualitysettings::tools {

// Uppercase hex digits, indexed by value.
inline constexpr char kHexDigits[] = "0123456789ABCDEF";

// `text` in double quotes, with \" \\ \n \r \t and \xHH for every other byte
// outside printable ASCII, so that any text shows on one line.
std::string Quoted(std::string_view text);

// How many bytes of a text an error line shows at most.
inline constexpr std::size_t kShownBytes = 64;

// How an error line shows a text that it is about (a value, a type name, an
// option word, a file name): quote(text), or, for a text longer than
// kShownBytes bytes, quote() of its first kShownBytes bytes with "…" (U+2026
// in UTF-8, which Quoted never writes) before the closing quote, then the
// text's length: "\"99999…\" (1000000 bytes)". So an error line stays one
// short line however long the text. `head` is the text, or at
// least its first min(size, kShownBytes) bytes, of `size` in all.
std::string Shown(std::string_view head, std::size_t size,
                  std::string (*quote)(std::string_view) = &Quoted);
inline std::string Shown(std::string_view text) {
  return Shown(text, text.size());
}

// Shown for a text of which only the first kShownBytes bytes, `head`, are
// known, and that it is longer: "\"99999…\" (more than 64 bytes)". For
// input that is given up on as soon as it can no longer be valid.
std::string ShownCut(std::string_view head);

// Writes Quoted(text) to `out` as it is made, a block at a time, so that a
// large text is never held a second time in its quoted form.
void WriteQuoted(std::ostream& out, std::string_view text);

// The byte that Quoted writes as a backslash and `letter` ("\n" for 'n'),
// if any: one of " \ n r t.
std::optional<char> EscapedByte(char letter);

// The value of the hex digit `c`, in either case, if it is one.
std::optional<int> HexDigitValue(char c);

// "1 byte", "3 bytes".
std::string CountOf(std::size_t count, std::string_view noun);

std::string Joined(const std::vector<std::string_view>& items,
                   std::string_view separator);

// Pads `text` with spaces to `width` characters.
std::string Padded(std::string_view text, std::size_t width);

// How wide a line of help may be: pqs(1) shows the help texts indented by
// 7 columns, and so fits 80.
inline constexpr std::size_t kHelpWidth = 72;

// `items` joined by ", " after `lead`, wrapped within kHelpWidth; the lines
// after the first are indented by `indent` spaces.
std::string Wrapped(std::string_view lead,
                    const std::vector<std::string_view>& items,
                    std::size_t indent);

// `text`, words separated by single spaces, filled into lines within
// kHelpWidth as a block indented by `indent` columns: the first goes on
// where a line already holds `indent` characters, the others begin with
// `indent` spaces. No line end after the last.
std::string Filled(std::string_view text, std::size_t indent);

}  // namespace kiv::iface::printqualitysettings::tools

#endif  // PRINTQUALITYSETTINGS_TOOLS_PQS_TEXT_FORMAT_H_
