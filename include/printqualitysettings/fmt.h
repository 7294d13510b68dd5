#ifndef PRINTQUALITYSETTINGS_FMT_H_
#define PRINTQUALITYSETTINGS_FMT_H_

// fmt::formatter for each settings type (fmt 9 or later), for callers that
// log with fmt or spdlog:
//
//   fmt::format("intent {}", RENDERINGINTENT_SATURATION)
//     == "intent RENDERINGINTENT_SATURATION"
//
// The text is exactly what operator<< inserts: the enumerator's name, or
// "unknown <Type>" for a value outside its type's list. The format is
// fmt's format for a text without a precision: [[fill]align][width][s], the
// width given or taken from an argument ({:*^{}}). As for any text in fmt,
// the default alignment is left, where a stream's is right: "{:>30}" is what
// `stream << std::setw(30) << value` writes, "{:30}" what `std::left` with it
// writes. A precision, a type other than s, a sign, '#', '0' or 'L' is a
// format error: at compile time where fmt checks the format string
// (FMT_STRING, or any format string from C++20), fmt::format_error
// otherwise.
//
// Header-only: the library itself does not use fmt, so only a program that
// includes this header needs it.

#include <fmt/format.h>

#include "printqualitysettings/enumerators.h"

namespace fmt {

template <typename E>
struct formatter<
    E, char,
    std::enable_if_t<kiv::iface::printqualitysettings::enumerators_internal::
                         IsSettingsType<E>::value>> : formatter<string_view> {
  // fmt's text formatter parses and checks the format. It also takes a
  // precision, which would cut the name, and the type '?', which would quote
  // it: those two are refused here.
  template <typename ParseContext>
  constexpr auto parse(ParseContext& ctx) -> decltype(ctx.begin()) {
    const auto begin = ctx.begin();
    const auto end = formatter<string_view>::parse(ctx);
    // After the fill and alignment come only a width (digits, or an
    // argument's index or name), the precision and the type, so a '.' there
    // starts a precision. A fill of more than one byte holds no '.'.
    auto rest = begin;
    if (end - begin >= 2 && IsAlignment(begin[1])) rest = begin + 2;
    for (; rest != end; ++rest) {
      if (*rest == '.') {
        ctx.on_error("a print-quality setting takes no precision");
      }
    }
    // The type is the format's last character; a fill never is.
    if (begin != end && end[-1] == '?') {
      ctx.on_error("a print-quality setting takes no '?'");
    }
    return end;
  }

  template <typename FormatContext>
  auto format(E value, FormatContext& ctx) const -> decltype(ctx.out()) {
    const std::string_view text =
        kiv::iface::printqualitysettings::enumerators_internal::Text(value);
    return formatter<string_view>::format(string_view(text.data(), text.size()),
                                          ctx);
  }

 private:
  static constexpr bool IsAlignment(char c) {
    return c == '<' || c == '>' || c == '^';
  }
};

}  // namespace fmt

#endif  // PRINTQUALITYSETTINGS_FMT_H_
