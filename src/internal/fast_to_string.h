#ifndef PRINTQUALITYSETTINGS_SRC_INTERNAL_FAST_TO_STRING_H_
#define PRINTQUALITYSETTINGS_SRC_INTERNAL_FAST_TO_STRING_H_

// Shortcuts of ToString: the text that StreamToString (the stream form, in
// internal/stream_to_string.h) gives, built without a stream wherever it is
// certain to be that text, and only there.

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <locale>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "internal/enum_table.h"

namespace kiv::iface::printqualitysettings::internal {

// A std::locale is a handle: one pointer to the facets it shares with its
// copies.
static_assert(sizeof(std::locale) == sizeof(void*));

// Whether the global locale is the classic one: the classic locale itself, a
// copy of it, or a locale named "C", which has only the standard facets of
// "C" (operator== says which). A locale given a facet of a program's own has
// no name and compares unequal, however it was made. A copy of the classic
// locale holds the same pointer, so the same bytes answer the usual case
// without the call of operator==: with that call ToString of an int or a
// bool takes a fifth to a third longer, with std::locale::classic()'s as
// well up to three quarters (GlobalLocaleIsClassic/operator_eq and /plain
// in bench/text_bench.cpp).
inline bool GlobalLocaleIsClassic() {
  static const std::locale& classic = std::locale::classic();
  const std::locale global;
  // The bytes are the one pointer asserted above, with no padding: equal
  // bytes are the same locale, and unequal ones go on to operator==.
  // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
  return std::memcmp(&global, &classic, sizeof(std::locale)) == 0 ||
         global == classic;
}

// Room for the longest text that a shortcut writes itself,
// "-9223372036854775808".
inline constexpr std::size_t kShortcutCapacity = 24;
using ShortcutBuffer = char[kShortcutCapacity];

// The decimal text of an integer, as the "C" printf's %d or %lld writes it.
template <typename Integer>
std::optional<std::string_view> ClassicNumberText(Integer value,
                                                  ShortcutBuffer& buffer) {
  static_assert(std::is_integral_v<Integer> && std::is_signed_v<Integer>);
  const std::to_chars_result result =
      std::to_chars(std::begin(buffer), std::end(buffer), value);
  if (result.ec != std::errc()) return std::nullopt;
  return std::string_view(buffer,
                          static_cast<std::size_t>(result.ptr - buffer));
}

// Without boolalpha a bool is inserted as the integer 1 or 0.
inline std::optional<std::string_view> ClassicNumberText(bool value,
                                                         ShortcutBuffer&) {
  return std::string_view(value ? "1" : "0", 1);
}

// General notation at precision 6, as the "C" printf's %.6g writes it, which
// is how std::to_chars is defined. Infinities and NaN are left to the stream
// form: their spelling (and a NaN's sign) is the platform printf's own.
inline std::optional<std::string_view> ClassicNumberText(
    double value, ShortcutBuffer& buffer) {
  if (!std::isfinite(value)) return std::nullopt;
  const std::to_chars_result result =
      std::to_chars(std::begin(buffer), std::end(buffer), value,
                    std::chars_format::general, 6);
  if (result.ec != std::errc()) return std::nullopt;
  return std::string_view(buffer,
                          static_cast<std::size_t>(result.ptr - buffer));
}

// The text that StreamToString(value) gives, where that is certain without a
// stream; std::nullopt otherwise. The text views `value`, a name of the
// tables, or `buffer`.
//
// A name, a character or a text is inserted with width 0, so its characters
// reach the stream's buffer as they are and no facet of the locale is
// consulted. Numbers and bool pass through the locale's num_put (which a
// locale may replace), numpunct (digit grouping, decimal mark) and ctype
// (which widens the digits); only under the classic locale is the result the
// "C" printf's, the form std::to_chars is defined to give.
template <typename T>
std::optional<std::string_view> ShortcutText(const T& value,
                                             ShortcutBuffer& buffer) {
  if constexpr (std::is_enum_v<T>) {
    return enumerators_internal::Text(value);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return std::string_view(value);
  } else if constexpr (std::is_same_v<T, unsigned char>) {
    buffer[0] = static_cast<char>(value);
    return std::string_view(buffer, 1);
  } else {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, long long> ||
                      std::is_same_v<T, double> || std::is_same_v<T, bool>,
                  "no shortcut for this type");
    if (!GlobalLocaleIsClassic()) return std::nullopt;
    return ClassicNumberText(value, buffer);
  }
}

}  // namespace kiv::iface::printqualitysettings::internal

#endif  // PRINTQUALITYSETTINGS_SRC_INTERNAL_FAST_TO_STRING_H_
