#include "pqs/wire_types.h"

#include <tuple>

#include "internal/basic_marshallers.h"
#include "internal/enum_table.h"
#include "printqualitysettings/marshallers.h"

namespace kiv::iface::printqualitysettings::tools {
namespace {

namespace lumo = kiv::vintra::lumo;

template <typename T, typename Marshaller>
void EncodeAs(std::string_view text,
              const std::shared_ptr<lumo::ByteStream>& stream) {
  Marshaller::Encode(stream, Codec<T>::Parse(text), nullptr);
}

template <typename T, typename Marshaller>
ValueText DecodeAs(const std::shared_ptr<lumo::ByteStream>& stream,
                   TextForm form) {
  // The decoded value moves into the function, a text without a copy.
  return [value = Marshaller::Decode(stream, nullptr),
          form](std::ostream& out) { Codec<T>::Show(out, value, form); };
}

// The row of the type T, carried by Marshaller.
template <typename T, typename Marshaller>
constexpr WireType Row() {
  return {Codec<T>::kName,          Codec<T>::kValueForm,
          Codec<T>::kShownAs,       Codec<T>::kQuoted,
          &EncodeAs<T, Marshaller>, &DecodeAs<T, Marshaller>};
}

constexpr std::array<WireType, kWireTypeCount> kWireTypes = {{
    Row<BlackpointCompensation, BlackpointCompensationMarshaller>(),
    Row<ImageMoireReduction, ImageMoireReductionMarshaller>(),
    Row<ForceBlackOverprint, ForceBlackOverprintMarshaller>(),
    Row<OverruleEmbeddedProfileIntent,
        OverruleEmbeddedProfileIntentMarshaller>(),
    Row<RenderingIntent, RenderingIntentMarshaller>(),
    Row<bool, BoolMarshaller>(),
    Row<unsigned char, UnsignedCharMarshaller>(),
    Row<int, IntMarshaller>(),
    Row<long long, LongLongMarshaller>(),
    Row<double, DoubleMarshaller>(),
    Row<std::string, StringMarshaller>(),
}};

// The enumerations lead the table in their one fixed order.
template <typename... E>
constexpr bool EnumerationsLead(std::tuple<E...>*) {
  std::size_t i = 0;
  return ((kWireTypes[i++].name == internal::EnumTable<E>::kTypeName) && ...);
}
static_assert(
    EnumerationsLead(static_cast<internal::AllEnums*>(nullptr)),
    "the table's first rows are the enumerations, in their fixed order");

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
