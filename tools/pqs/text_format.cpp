#include "pqs/text_format.h"

namespace kiv::iface::printqualitysettings::tools {

std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case '\t':
        quoted += "\\t";
        break;
      default:
        if (byte >= 0x20 && byte < 0x7F) {
          quoted += c;
        } else {
          quoted += "\\x";
          quoted += kHexDigits[byte >> 4];
          quoted += kHexDigits[byte & 0xF];
        }
    }
  }
  quoted += '"';
  return quoted;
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
  constexpr std::size_t kWidth = 79;
  std::string text(lead);
  std::size_t line_start = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string item =
        std::string(items[i]) + (i + 1 < items.size() ? "," : "");
    if (i > 0) {
      if (text.size() - line_start + 1 + item.size() > kWidth) {
        text += '\n';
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

}  // namespace kiv::iface::printqualitysettings::tools
