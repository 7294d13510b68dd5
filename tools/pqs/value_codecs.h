#ifndef PRINTQUALITYSETTINGS_TOOLS_PQS_VALUE_CODECS_H_
#define PRINTQUALITYSETTINGS_TOOLS_PQS_VALUE_CODECS_H_

// Values as text. Codec<T> says, for each wire type, how the type is named
// on the command line, how a VALUE argument becomes a T (throwing
// InputError), and how a decoded T is shown.
//
// A typed line, "TYPE VALUE", shows a value so that its VALUE reads back
// through Parse to the same wire bytes; kQuoted says that the VALUE is a
// quoted text (Quoted, TypedLineReader) rather than the argument's bytes.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "internal/enum_table.h"
#include "pqs/errors.h"
#include "pqs/text_format.h"
#include "printqualitysettings/enumerators.h"
#include "printqualitysettings/text.h"

namespace kiv::iface::printqualitysettings::tools {

// How a decoded value shows: as ToString shows it (a double to six
// significant digits); the same with every bit of a double (kExact), so
// that the text reads back to the same 64 bits; or as the VALUE of a typed
// line (kTyped): a double exactly, and an enumeration value that names no
// enumerator as its number.
enum class TextForm { kToString, kExact, kTyped };

// The most bytes that a VALUE of any type but string may have, the blanks
// around it in a typed line not counted. It is far more than any such value
// needs: an int's or longlong's longest spelling without leading zeros is 20
// bytes, the longest enumerator name 58 (the tests encode every name from a
// typed line),
// and a double's as decode prints it 24
// ("-2.2250738585072014e-308"; "-nan(0xfffffffffffff)" 21), where 17
// significant digits name every double. A longer VALUE is refused as soon
// as its first byte past the limit is known, so that a typed line is read
// and held no further.
inline constexpr std::size_t kLongestValue = kShownBytes;

// The error for a VALUE longer than kLongestValue, shown as `shown`.
inline std::string TooLongValue(const std::string& shown) {
  return shown + ": a VALUE of any type but string has at most " +
         std::to_string(kLongestValue) + " bytes";
}

enum class NumberParse { kOk, kNotANumber, kOutOfRange };

// Parses all of `text` as a 32-bit signed decimal number: optional "-",
// digits. No "+", no white space, no locale.
NumberParse ParseInt32(std::string_view text, std::int32_t& value);

// "a decimal number from -2147483648 to 2147483647".
std::string Int32Range();

template <typename T, typename = void>
struct Codec;

template <typename E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  using Table = internal::EnumTable<E>;
  static constexpr std::string_view kName = Table::kTypeName;
  static constexpr std::string_view kValueForm =
      "an enumerator name or a 32-bit decimal number";
  static constexpr std::string_view kShownAs =
      "its name, or \"unknown <type> (<number>)\"";

  // A name goes through TryFromString rather than FromString, which would
  // make a fatal report for a text that names nothing.
  static E Parse(std::string_view text) {
    if (const std::optional<E> found = TryFromString<E>(text)) {
      return *found;
    }
    std::int32_t number = 0;
    switch (ParseInt32(text, number)) {
      case NumberParse::kOk:
        return static_cast<E>(number);
      case NumberParse::kOutOfRange:
        throw InputError(Shown(text) + " is out of range: give a name or " +
                         Int32Range());
      case NumberParse::kNotANumber:
        break;
    }
    constexpr auto kEnumerators = Enumerators<E>();
    std::vector<std::string_view> names;
    names.reserve(kEnumerators.size());
    for (const Enumerator<E>& enumerator : kEnumerators) {
      names.push_back(enumerator.name);
    }
    throw InputError(Shown(text) + " names no " + std::string(kName) +
                     ": give one of " + Joined(names, ", ") +
                     " or a 32-bit decimal number");
  }

  static constexpr bool kQuoted = false;

  // An enumerator by its name; any other value as "unknown <type>
  // (<number>)", or in a typed line as its number alone, which reads back.
  static void Show(std::ostream& out, E value, TextForm form) {
    const auto number = static_cast<std::int32_t>(value);
    if (number >= 0 &&
        static_cast<std::size_t>(number) < Enumerators<E>().size()) {
      out << ToString(value);
    } else if (form == TextForm::kTyped) {
      out << ToString(static_cast<int>(number));
    } else {
      out << ToString(value) << " (" << ToString(static_cast<int>(number))
          << ")";
    }
  }
};

template <>
struct Codec<bool> {
  static constexpr std::string_view kName = "bool";
  static constexpr std::string_view kValueForm = "true, false, 1 or 0";
  static constexpr std::string_view kShownAs =
      "1 or 0 (every byte but 00 reads as 1)";
  static bool Parse(std::string_view text);
  static constexpr bool kQuoted = false;
  static void Show(std::ostream& out, bool value, TextForm);
};

template <>
struct Codec<unsigned char> {
  static constexpr std::string_view kName = "uchar";
  static constexpr std::string_view kValueForm = "a decimal number, 0 to 255";
  static constexpr std::string_view kShownAs = "its decimal number";
  static unsigned char Parse(std::string_view text);
  static constexpr bool kQuoted = false;
  static void Show(std::ostream& out, unsigned char value, TextForm);
};

template <>
struct Codec<int> {
  static_assert(sizeof(int) == 4);
  static constexpr std::string_view kName = "int";
  static constexpr std::string_view kValueForm = "a 32-bit decimal number";
  static constexpr std::string_view kShownAs = "decimal";
  static int Parse(std::string_view text);
  static constexpr bool kQuoted = false;
  static void Show(std::ostream& out, int value, TextForm);
};

template <>
struct Codec<long long> {
  static_assert(sizeof(long long) == 8);
  static constexpr std::string_view kName = "longlong";
  static constexpr std::string_view kValueForm = "a 64-bit decimal number";
  static constexpr std::string_view kShownAs = "decimal";
  static long long Parse(std::string_view text);
  static constexpr bool kQuoted = false;
  static void Show(std::ostream& out, long long value, TextForm);
};

// A double as pqs holds it: its 64 bits, from the text it was read from or
// the wire, to the text or the wire. On 32-bit x86 a double returned by a
// function comes back through an x87 register, which makes a signalling NaN
// quiet; held as bits, every double shows and travels bit for bit on every
// architecture.
struct DoubleBits {
  std::uint64_t bits;
};

template <>
struct Codec<double> {
  static constexpr std::string_view kName = "double";
  static constexpr std::string_view kValueForm =
      "a number (-1.5, 2e-3), inf, nan, nan(0x1)";
  static constexpr std::string_view kShownAs =
      "6 significant digits; with --exact, every bit";
  static DoubleBits Parse(std::string_view text);
  static constexpr bool kQuoted = false;
  static void Show(std::ostream& out, DoubleBits value, TextForm form);
};

template <>
struct Codec<std::string> {
  static constexpr std::string_view kName = "string";
  static constexpr std::string_view kValueForm =
      "the argument's bytes exactly, no escapes";
  static constexpr std::string_view kShownAs =
      "quoted; \\\" \\\\ \\n \\r \\t, \\xHH for other bytes";
  // The text itself, moved: never copied.
  static std::string Parse(std::string text) { return text; }
  static constexpr bool kQuoted = true;
  // Writes the quoted text as it is made.
  static void Show(std::ostream& out, const std::string& value, TextForm);
};

// The text of `value` that Codec<double>::Parse reads back to the same 64
// bits: the shortest such decimal text, "inf" or "-inf", or for a NaN
// "nan(0xPAYLOAD)" with its 52-bit payload in lowercase hex and a leading
// "-" when its sign bit is set.
std::string ExactText(DoubleBits value);

}  // namespace kiv::iface::printqualitysettings::tools

#endif  // PRINTQUALITYSETTINGS_TOOLS_PQS_VALUE_CODECS_H_
