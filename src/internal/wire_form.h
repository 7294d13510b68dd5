#ifndef PRINTQUALITYSETTINGS_SRC_INTERNAL_WIRE_FORM_H_
#define PRINTQUALITYSETTINGS_SRC_INTERNAL_WIRE_FORM_H_

// The wire form of the fixed-width values: the value's bits, least
// significant byte first, whatever the host's byte order. Integers and
// enumerations travel in two's complement, a double as its IEEE 754 bit
// pattern, a bool as one byte 01 or 00.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace kiv::iface::printqualitysettings::internal {

static_assert(std::numeric_limits<double>::is_iec559 && sizeof(double) == 8,
              "double must be IEEE 754 binary64 to travel bit for bit");

// The unsigned integer that holds T's wire bits.
template <typename T, typename = void>
struct WireBits {
  static_assert(std::is_integral_v<T>, "no wire form for this type");
  using type = std::make_unsigned_t<T>;
};
template <typename T>
struct WireBits<T, std::enable_if_t<std::is_enum_v<T>>> {
  using type = std::make_unsigned_t<std::underlying_type_t<T>>;
};
template <>
struct WireBits<double> {
  using type = std::uint64_t;
};
template <>
struct WireBits<bool> {
  using type = std::uint8_t;
};

template <typename T>
using WireBitsOf = typename WireBits<T>::type;

template <typename T>
inline constexpr std::uint32_t kWireWidth = sizeof(WireBitsOf<T>);

template <typename T>
WireBitsOf<T> ToWireBits(T value) noexcept {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? 1 : 0;
  } else {
    WireBitsOf<T> bits;
    static_assert(sizeof(bits) == sizeof(value));
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
  }
}

// Every byte other than 00 decodes as true, so a decoded bool always has a
// valid representation.
template <typename T>
T FromWireBits(WireBitsOf<T> bits) noexcept {
  if constexpr (std::is_same_v<T, bool>) {
    return bits != 0;
  } else {
    T value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
  }
}

// Writes T's wire form to `out`, which needs kWireWidth<T> bytes.
template <typename T>
void StoreWire(T value, std::uint8_t* out) noexcept {
  const WireBitsOf<T> bits = ToWireBits(value);
  for (std::size_t i = 0; i < sizeof(bits); ++i) {
    out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  }
}

// Reads T's wire form from `in`, which may be unaligned.
template <typename T>
T LoadWire(const std::uint8_t* in) noexcept {
  WireBitsOf<T> bits = 0;
  for (std::size_t i = 0; i < sizeof(bits); ++i) {
    bits = static_cast<WireBitsOf<T>>(bits | static_cast<WireBitsOf<T>>(in[i])
                                                 << (8 * i));
  }
  return FromWireBits<T>(bits);
}

// A text travels as its length L, a 32-bit signed count in the wire form
// above, then its L bytes.
using TextLength = std::int32_t;
inline constexpr std::uint32_t kTextLengthWidth = kWireWidth<TextLength>;
inline constexpr std::size_t kLongestWireText =
    static_cast<std::size_t>(std::numeric_limits<TextLength>::max());

// L, from the length field at `in`. A negative field is no text's, and
// where a std::string holds less than a wire text can (32-bit platforms:
// 2^30 - 1 bytes with libstdc++) a longer one is none this platform can
// hold: each throws std::length_error, "negative text length -1 on the
// wire" or "text length N on the wire is longer than the M bytes a text can
// hold", before the text's bytes are read.
inline std::size_t LoadTextLength(const std::uint8_t* in) {
  const auto length = LoadWire<TextLength>(in);
  if (length < 0) {
    throw std::length_error("negative text length " + std::to_string(length) +
                            " on the wire");
  }
  const std::size_t longest_text = std::string().max_size();
  if (static_cast<std::size_t>(length) > longest_text) {
    throw std::length_error("text length " + std::to_string(length) +
                            " on the wire is longer than the " +
                            std::to_string(longest_text) +
                            " bytes a text can hold");
  }
  return static_cast<std::size_t>(length);
}

}  // namespace kiv::iface::printqualitysettings::internal

#endif  // PRINTQUALITYSETTINGS_SRC_INTERNAL_WIRE_FORM_H_
