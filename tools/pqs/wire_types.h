#ifndef PRINTQUALITYSETTINGS_TOOLS_PQS_WIRE_TYPES_H_
#define PRINTQUALITYSETTINGS_TOOLS_PQS_WIRE_TYPES_H_

// The wire types as pqs names them: the one table that encode, decode and
// the help go through.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "internal/enum_table.h"
#include "kiv/vintra/lumo/byte_stream.h"
#include "pqs/value_codecs.h"

namespace kiv::iface::printqualitysettings::tools {

// A decoded value, ready to be shown: writes the value's text to `out`.
// It holds the value itself, so that a text is quoted only as it is
// written.
using ValueText = std::function<void(std::ostream& out)>;

struct WireType {
  std::string_view name;
  std::string_view value_form;  // what a VALUE argument may be
  std::string_view shown_as;    // how decode shows a value
  bool quoted;                  // a typed line's VALUE is a quoted text
  // Parses `text` (throwing InputError) and appends its wire form; a text
  // too long for its length field throws std::length_error.
  void (*encode)(std::string_view text,
                 const std::shared_ptr<kiv::vintra::lumo::ByteStream>& stream);
  // Reads one value and returns what shows it in `form`; the byte stream's
  // and the marshaller's exceptions pass through.
  ValueText (*decode)(
      const std::shared_ptr<kiv::vintra::lumo::ByteStream>& stream,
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

// "value 2": a value's place in the message, counted from 1; with its type,
// "value 2 (string)".
std::string ValueLabel(std::size_t index);
std::string ValueLabel(std::size_t index, const WireType& type);

// The types of a TYPE[,TYPE...] list, in order. Throws InputError naming the
// first empty or unknown name.
std::vector<const WireType*> ParseTypeList(std::string_view list);

// The type of the value at `index`, by its name; throws InputError for a
// name that is no type.
const WireType& WireTypeNamed(std::string_view name, std::size_t index);

// The type named `name`, or null.
const WireType* FindWireType(std::string_view name);

// "unknown type "x"; the types are ...".
std::string UnknownType(std::string_view name);

}  // namespace kiv::iface::printqualitysettings::tools

#endif  // PRINTQUALITYSETTINGS_TOOLS_PQS_WIRE_TYPES_H_
