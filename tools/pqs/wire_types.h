#ifndef PRINTQUALITYSETTINGS_TOOLS_PQS_WIRE_TYPES_H_
#define PRINTQUALITYSETTINGS_TOOLS_PQS_WIRE_TYPES_H_

// The wire types as pqs names them: the one table that encode, decode and
// the help go through.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "internal/enum_table.h"
#include "kiv/vintra/lumo/byte_stream.h"
#include "kiv/vintra/lumo/connection_handler.h"
#include "pqs/value_codecs.h"

namespace kiv::iface::printqualitysettings::tools {

// A decoded value, ready to be shown: writes the value's text to `out`.
// It holds the value itself, so that a text is quoted only as it is
// written.
using ValueText = std::function<void(std::ostream& out)>;

// A part of a value's wire form: its `size` bytes at `at` within the value.
struct WirePart {
  std::size_t at;
  std::size_t size;
  std::size_t end() const { return at + size; }
};

// pqs hands a marshaller only what the messaging runtime offers: a byte
// stream that holds exactly the bytes the marshaller reads or that takes
// what it writes, and a connection handler. pqs knows from its own table how
// many bytes each value takes, so no Read is ever asked for more than the
// stream holds.
struct WireType {
  std::string_view name;
  std::string_view value_form;  // what a VALUE argument may be
  std::string_view shown_as;    // how decode shows a value
  bool quoted;                  // a typed line's VALUE is a quoted text
  // Parses `text` (throwing InputError) and appends its wire form; returns
  // how many bytes that wrote. A text moves into the marshaller, which
  // releases it once written. A text too long for its length field throws
  // std::length_error, writing nothing.
  std::size_t (*encode)(
      std::string text,
      const std::shared_ptr<kiv::vintra::lumo::ByteStream>& stream,
      const std::shared_ptr<kiv::vintra::lumo::ConnectionHandler>& handler);
  // What a value's first `held` bytes, at `bytes`, tell of its wire form:
  // the part wanted next, which is also its last. A fixed width is known at
  // once; a text needs its length field first, then as many bytes as that
  // says. The value is whole once end() bytes are held. Throws
  // std::length_error for a negative text length, saying so ("negative text
  // length -1 on the wire").
  WirePart (*wanted)(const std::uint8_t* bytes, std::size_t held);
  // Reads one value from `stream`, which must hold all of its wire form (see
  // `wanted`), and returns what shows it in `form`. The byte stream's and the
  // marshaller's exceptions pass through.
  ValueText (*decode)(
      const std::shared_ptr<kiv::vintra::lumo::ByteStream>& stream,
      const std::shared_ptr<kiv::vintra::lumo::ConnectionHandler>& handler,
      TextForm form);
};

// The wire types in their table's order: the library's settings types in
// their fixed order, then the basic types.
using WireTypeList = decltype(std::tuple_cat(
    std::declval<internal::AllEnums>(),
    std::declval<std::tuple<bool, unsigned char, int, long long, double,
                            std::string>>()));
inline constexpr std::size_t kWireTypeCount = std::tuple_size_v<WireTypeList>;

const std::array<WireType, kWireTypeCount>& WireTypes();

std::vector<std::string_view> WireTypeNames();

// The help's table of the wire types, one row per type with its `column`
// text; a run of types with the same text (the enumerations) shares one
// row, the names one a line above the text, which goes under a name too
// long to stand beside it.
void PrintTypeTable(std::ostream& out, std::string_view WireType::*column);

// "value 2": a value's place in the message, counted from 1; with its type,
// "value 2 (string)".
std::string ValueLabel(std::size_t index);
std::string ValueLabel(std::size_t index, const WireType& type);

// The types of a TYPE[,TYPE...] list of the command line, in order. Throws
// UsageError, pointing to `command`'s help, naming the first empty or
// unknown name.
std::vector<const WireType*> ParseTypeList(std::string_view list,
                                           std::string_view command);

// The type of the value at `index`, by its name on the command line; throws
// UsageError, pointing to `command`'s help, for a name that is no type.
const WireType& WireTypeNamed(std::string_view name, std::size_t index,
                              std::string_view command);

// The type named `name`, or null.
const WireType* FindWireType(std::string_view name);

// "unknown type "x"; the types are ...", for a name of `size` bytes that
// begins with `head` (Shown).
std::string UnknownType(std::string_view head, std::size_t size);
inline std::string UnknownType(std::string_view name) {
  return UnknownType(name, name.size());
}
// The same for a name shown already as `shown`.
std::string UnknownShownType(const std::string& shown);

}  // namespace kiv::iface::printqualitysettings::tools

#endif  // PRINTQUALITYSETTINGS_TOOLS_PQS_WIRE_TYPES_H_
