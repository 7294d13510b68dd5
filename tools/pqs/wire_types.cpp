#include "pqs/wire_types.h"

#include "internal/marshaller_of.h"

namespace kiv::iface::printqualitysettings::tools {
namespace {

namespace lumo = kiv::vintra::lumo;

template <typename T>
void EncodeAs(std::string_view text,
              const std::shared_ptr<lumo::ByteStream>& stream) {
  internal::MarshallerOfT<T>::Encode(stream, Codec<T>::Parse(text), nullptr);
}

template <typename T>
ValueText DecodeAs(const std::shared_ptr<lumo::ByteStream>& stream,
                   TextForm form) {
  // The decoded value moves into the function, a text without a copy.
  return [value = internal::MarshallerOfT<T>::Decode(stream, nullptr),
          form](std::ostream& out) { Codec<T>::Show(out, value, form); };
}

template <typename T>
constexpr WireType Row() {
  return {Codec<T>::kName,   Codec<T>::kValueForm, Codec<T>::kShownAs,
          Codec<T>::kQuoted, &EncodeAs<T>,         &DecodeAs<T>};
}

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

std::string UnknownType(std::string_view name) {
  return "unknown type " + Quoted(name) + "; the types are " +
         Joined(WireTypeNames(), ", ");
}

const WireType& WireTypeNamed(std::string_view name, std::size_t index) {
  if (const WireType* type = FindWireType(name)) return *type;
  throw InputError(ValueLabel(index) + ": " + UnknownType(name));
}

std::vector<const WireType*> ParseTypeList(std::string_view list) {
  std::vector<const WireType*> types;
  std::size_t begin = 0;
  while (true) {
    const std::size_t comma = list.find(',', begin);
    const std::string_view name = list.substr(
        begin, comma == std::string_view::npos ? comma : comma - begin);
    if (name.empty()) {
      throw InputError(ValueLabel(types.size()) + ": empty type name in " +
                       Quoted(list));
    }
    types.push_back(&WireTypeNamed(name, types.size()));
    if (comma == std::string_view::npos) return types;
    begin = comma + 1;
  }
}

}  // namespace kiv::iface::printqualitysettings::tools
