#ifndef PRINTQUALITYSETTINGS_TOOLS_PQS_TYPED_LINES_H_
#define PRINTQUALITYSETTINGS_TOOLS_PQS_TYPED_LINES_H_

// Typed lines, "[OFFSET:LENGTH ]TYPE VALUE", as decode --typed prints them
// and encode --from reads them back.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "pqs/byte_readers.h"
#include "pqs/io.h"
#include "pqs/wire_types.h"

namespace kiv::iface::printqualitysettings::tools {

// Appends `bytes` to `text`. Past 1 MiB, the text's capacity grows by an
// eighth at a time rather than doubling, so that a text of N bytes holds
// at most about 1.125 N, and growing, old and new buffers together, about
// 2.125 N.
void AppendGrowing(std::string& text, std::string_view bytes);

// The typed lines of an input, one value at a time. A line ends at "\n",
// at "\r\n" or at the input's end; blanks are spaces and tabs. The input is
// read a block at a time, and a line is held no further than its value.
class TypedLineReader {
 public:
  // Reads `in`, called `name` in errors ("standard input").
  TypedLineReader(Input& in, std::string name)
      : input_(in, nullptr, std::move(name)) {}

  // Reads on to the next line that holds a value, past blank lines and
  // lines whose first word begins with "#", and gives its type and VALUE:
  // for a type whose VALUE is quoted, the text it stands for, unquoted as
  // its bytes arrive (the escapes \" \\ \n \r \t and \xHH in either case;
  // any other byte but " and \ stands for itself); for any other type, the
  // rest of the line without the blanks around it, which fails at its first
  // byte past kLongestValue, as a word does past kShownBytes. Blanks stand
  // between and around the words, and a leading OFFSET:LENGTH word is skipped.
  // False at the input's end. Throws InputError for a bad line, naming the
  // column of a fault in a text, with `type` set once the line's type is known
  // (a text longer than a wire text can hold fails within a block of that
  // length, not at its line's end); and UnreadableInput for input that cannot
  // be read.
  bool Next(const WireType*& type, std::string& value);

  // The number of the line that Next read last, from 1.
  std::size_t line() const { return line_; }

 private:
  // The next byte of the line, or nothing at its end.
  std::optional<char> Peek();
  // Takes the byte that Peek gives.
  void Take();
  void SkipBlanks();
  // The next word, read no further than its first byte past kShownBytes.
  std::string ReadWord();
  // Takes the rest of the line, its end included.
  void SkipRest();
  // Reads the rest of the line, its end included, into `value` without the
  // blanks at its end. Throws InputError at the first byte that makes the
  // value longer than kLongestValue.
  void ReadValue(std::string& value);
  // Reads a quoted text into `value`, and what follows it up to the line's
  // end, which must be blanks.
  void ReadQuoted(std::string& value);
  // Adds to `value` the bytes of the text that stand for themselves, up to
  // the first " \ "\r" or "\n" or the end of the block at hand: a long text
  // is copied a run at a time, and only its escapes byte by byte.
  void TakeLiteralRun(std::string& value);
  // Whether the line has ended; its line end is then taken.
  bool AtEnd() { return !Peek(); }

  BlockInput input_;
  std::size_t line_ = 0;
  // The line being read, begun anew by Next.
  struct LineState {
    std::size_t column = 0;  // bytes of the line taken so far
    bool ended = false;      // its line end is taken
  };
  LineState this_line_;
  bool pending_cr_ = false;  // a "\r" taken from the input is the next
                             // byte of the line
};

}  // namespace kiv::iface::printqualitysettings::tools

#endif  // PRINTQUALITYSETTINGS_TOOLS_PQS_TYPED_LINES_H_
