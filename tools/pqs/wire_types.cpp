#include "pqs/wire_types.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "internal/marshaller_of.h"
#include "internal/wire_form.h"
#include "pqs/errors.h"
#include "pqs/text_format.h"

namespace kiv::iface::printqualitysettings::tools {
namespace {

namespace lumo = kiv::vintra::lumo;

// How many bytes a T takes on the wire, as its marshaller writes and reads
// it: the fixed width of its wire form.
template <typename T>
struct WireSize {
  static constexpr std::size_t kWidth = internal::kWireWidth<T>;
  static std::size_t Of(const T& /*value*/) { return kWidth; }
  // Neither argument matters for a fixed width, so the answer is the same even when the value is
  // already whole; the caller compares end() with what it holds.
  static WirePart Wanted(const std::uint8_t* /*bytes*/, std::size_t /*held*/) {
    return {0, kWidth};
  }
};

// A text: its length L, a 32-bit signed count in its wire form, then L
// bytes.
template <>
struct WireSize<std::string> {
  static constexpr std::size_t kLengthWidth = internal::kTextLengthWidth;
  static std::size_t Of(const std::string& text) {
    return kLengthWidth + text.size();
  }
  static WirePart Wanted(const std::uint8_t* bytes, std::size_t held) {
    if (held < kLengthWidth) return {0, kLengthWidth};
    return {kLengthWidth, internal::LoadTextLength(bytes)};
  }
};

// A VALUE of any type but string has at most kLongestValue bytes.
template <typename T>
void RefuseTooLongValue(const std::string& text) {
  if constexpr (!Codec<T>::kQuoted) {
    if (text.size() > kLongestValue) {
      throw InputError(TooLongValue(Shown(text)));
    }
  }
}

template <typename T>
std::size_t EncodeAs(std::string text,
                     const std::shared_ptr<lumo::ByteStream>& stream,
                     const std::shared_ptr<lumo::ConnectionHandler>& handler) {
  RefuseTooLongValue<T>(text);
  T value = Codec<T>::Parse(std::move(text));
  const std::size_t size = WireSize<T>::Of(value);
  internal::MarshallerOfT<T>::Encode(stream, std::move(value), handler);
  return size;
}

// Decode runs while the closure is being built, so its exceptions leave from here and the result
// no longer needs the stream. Show runs at each call of the result.
template <typename T>
ValueText DecodeAs(const std::shared_ptr<lumo::ByteStream>& stream,
                   const std::shared_ptr<lumo::ConnectionHandler>& handler,
                   TextForm form) {
  // The decoded value moves into the function, a text without a copy.
  return [value = internal::MarshallerOfT<T>::Decode(stream, handler),
          form](std::ostream& out) { Codec<T>::Show(out, value, form); };
}

// A double as its 64 bits (DoubleBits), which are also its wire form: the
// 64-bit integer's. Never held in a double, which on 32-bit x86 may pass
// through an x87 register and come back with a signalling NaN made quiet.
static_assert(internal::kWireWidth<double> == internal::kWireWidth<long long>);

// The text by value, as WireType::encode takes every type's.
template <>
std::size_t EncodeAs<double>(
    std::string text,  // NOLINT(performance-unnecessary-value-param)
    const std::shared_ptr<lumo::ByteStream>& stream,
    const std::shared_ptr<lumo::ConnectionHandler>& handler) {
  RefuseTooLongValue<double>(text);
  const DoubleBits value = Codec<double>::Parse(text);
  long long bits;
  std::memcpy(&bits, &value.bits, sizeof bits);
  internal::MarshallerOfT<long long>::Encode(stream, bits, handler);
  return WireSize<double>::kWidth;
}

template <>
ValueText DecodeAs<double>(
    const std::shared_ptr<lumo::ByteStream>& stream,
    const std::shared_ptr<lumo::ConnectionHandler>& handler, TextForm form) {
  const long long bits =
      internal::MarshallerOfT<long long>::Decode(stream, handler);
  DoubleBits value{};
  std::memcpy(&value.bits, &bits, sizeof bits);
  return [value, form](std::ostream& out) {
    Codec<double>::Show(out, value, form);
  };
}

template <typename T>
constexpr WireType Row() {
  // The order must match WireType's fields: the three texts share a type, so swapping them would
  // still compile.
  return {Codec<T>::kName,   Codec<T>::kValueForm, Codec<T>::kShownAs,
          Codec<T>::kQuoted, &EncodeAs<T>,         &WireSize<T>::Wanted,
          &DecodeAs<T>};
}

// The pointer only lets the compiler deduce T... from the tuple type; it is null and never
// dereferenced.
template <typename... T>
constexpr std::array<WireType, sizeof...(T)> Rows(std::tuple<T...>*) {
  return {{Row<T>()...}};
}

constexpr auto kWireTypes = Rows(static_cast<WireTypeList*>(nullptr));

}  // namespace

const std::array<WireType, kWireTypeCount>& WireTypes() { return kWireTypes; }

std::vector<std::string_view> WireTypeNames() {
  std::vector<std::string_view> names;
  names.reserve(kWireTypes.size());
  for (const WireType& type : kWireTypes) names.push_back(type.name);
  return names;
}

void PrintTypeTable(std::ostream& out, std::string_view WireType::*column) {
  // The column where a type's text begins.
  constexpr std::size_t kTextColumn = 14;
  for (auto row = kWireTypes.begin(); row != kWireTypes.end(); ++row) {
    const WireType& type = *row;
    out << "  " << type.name;
    // Names with the same text stand one a line above it.
    if (const auto next = row + 1;
        next != kWireTypes.end() && (*next).*column == type.*column) {
      out << '\n';
      continue;
    }
    // The text after the name, or under it for a name too long for that.
    if (2 + type.name.size() < kTextColumn) {
      out << std::string(kTextColumn - 2 - type.name.size(), ' ');
    } else {
      out << '\n' << std::string(kTextColumn, ' ');
    }
    out << Filled(type.*column, kTextColumn) << '\n';
  }
}

std::string ValueLabel(std::size_t index) {
  return "value " + std::to_string(index + 1);
}

std::string ValueLabel(std::size_t index, const WireType& type) {
  return ValueLabel(index) + " (" + std::string(type.name) + ")";
}

const WireType* FindWireType(std::string_view name) {
  for (const WireType& type : kWireTypes) {
    if (type.name == name) return &type;
  }
  return nullptr;
}

std::string UnknownType(std::string_view head, std::size_t size) {
  return UnknownShownType(Shown(head, size));
}

std::string UnknownShownType(const std::string& shown) {
  return "unknown type " + shown + "; the types are " +
         Joined(WireTypeNames(), ", ");
}

const WireType& WireTypeNamed(std::string_view name, std::size_t index,
                              std::string_view command) {
  if (const WireType* type = FindWireType(name)) return *type;
  throw UsageError(ValueLabel(index) + ": " + UnknownType(name),
                   std::string(command));
}

std::vector<const WireType*> ParseTypeList(std::string_view list,
                                           std::string_view command) {
  std::vector<const WireType*> types;
  std::size_t begin = 0;
  while (true) {
    const std::size_t comma = list.find(',', begin);
    // For "x," the second pass starts at 2, the list's size, which substr accepts; the empty name
    // is then reported as value 2. An empty list fails as value 1.
    const std::string_view name = list.substr(
        begin, comma == std::string_view::npos ? comma : comma - begin);
    if (name.empty()) {
      throw UsageError(
          ValueLabel(types.size()) + ": empty type name in " + Shown(list),
          std::string(command));
    }
    // The address stays valid because the reference is to a row of the static table. Repeated
    // names are kept, one entry each.
    types.push_back(&WireTypeNamed(name, types.size(), command));
    if (comma == std::string_view::npos) return types;
    begin = comma + 1;
  }
}

}  // namespace kiv::iface::printqualitysettings::tools
