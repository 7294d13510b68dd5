// What the library allocates, counted through replaced global allocation
// functions: nothing in a fixed-width Encode or Decode, in the insertion of a
// name, or in FromString of a name; in a text's Decode only the new text,
// nothing for a length that is refused, and a text handed to Encode is
// released inside the call; in ToString only the returned text's own
// storage, and none for a text short enough to live inside the string. When
// that storage cannot be had, std::bad_alloc reaches the caller.
//
// Only allocations on the test's own thread, between the start and the end
// of a count, are counted.

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "internal/basic_marshallers.h"
#include "internal/enum_table.h"
#include "internal/marshaller_of.h"
#include "internal/stream_to_string.h"
#include "kiv/vintra/lumo/byte_stream.h"
#include "kiv/vintra/lumo/connection_handler.h"
#include "printqualitysettings/printqualitysettings.h"
#include "support/settings_types.h"

namespace {

// Plain values only: MinGW frees a thread_local's storage before running its
// destructor, so no thread_local here may have one.
thread_local bool t_counting = false;
thread_local std::size_t t_allocations = 0;
thread_local std::size_t t_largest = 0;
// While counting, this many more allocations fail.
thread_local std::size_t t_failures_left = 0;
// A block whose release is watched for, and whether it was released.
thread_local const void* t_watched_block = nullptr;
thread_local bool t_watched_block_released = false;

// Counts one allocation; false when it is to fail.
bool Admit(std::size_t size) noexcept {
  if (!t_counting) return true;
  ++t_allocations;
  if (size > t_largest) t_largest = size;
  if (t_failures_left == 0) return true;
  --t_failures_left;
  return false;
}

void* Allocate(std::size_t size) noexcept {
  return Admit(size) ? std::malloc(size == 0 ? 1 : size) : nullptr;
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) noexcept {
  if (!Admit(size)) return nullptr;
  const auto align = static_cast<std::size_t>(alignment);
  const std::size_t rounded = (size + align - 1) / align * align;
  return std::aligned_alloc(align, rounded == 0 ? align : rounded);
}

void* AllocateOrThrow(void* memory) {
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

// Out of line, so that the compiler does not pair the free() inside with the
// operator new of a caller and warn of a mismatch.
[[gnu::noinline]] void Release(void* memory) noexcept {
  if (memory != nullptr && memory == t_watched_block) {
    t_watched_block_released = true;
  }
  std::free(memory);
}

}  // namespace

void* operator new(std::size_t size) { return AllocateOrThrow(Allocate(size)); }
void* operator new[](std::size_t size) {
  return AllocateOrThrow(Allocate(size));
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateOrThrow(AllocateAligned(size, alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateOrThrow(AllocateAligned(size, alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment,
                   const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment,
                     const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}
void operator delete(void* memory) noexcept { Release(memory); }
void operator delete[](void* memory) noexcept { Release(memory); }
void operator delete(void* memory, std::size_t) noexcept { Release(memory); }
void operator delete[](void* memory, std::size_t) noexcept { Release(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept {
  Release(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
  Release(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
  Release(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
  Release(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
  Release(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
  Release(memory);
}
void operator delete(void* memory, std::align_val_t,
                     const std::nothrow_t&) noexcept {
  Release(memory);
}
void operator delete[](void* memory, std::align_val_t,
                       const std::nothrow_t&) noexcept {
  Release(memory);
}

namespace {

namespace pqs = kiv::iface::printqualitysettings;
namespace internal = pqs::internal;
using kiv::vintra::lumo::ByteStream;
using kiv::vintra::lumo::ConnectionHandler;

// The allocations on this thread while `operation` runs, with the first
// `failures` of them failing.
template <typename Operation>
std::size_t AllocationsDuring(Operation&& operation, std::size_t failures = 0) {
  t_allocations = 0;
  t_largest = 0;
  t_failures_left = failures;
  t_counting = true;
  struct Stop {
    ~Stop() {
      t_counting = false;
      t_failures_left = 0;
    }
  } stop;
  operation();
  return t_allocations;
}

// The largest allocation of the last count.
std::size_t LargestAllocation() { return t_largest; }

// Watches the storage of `text` and tells whether it has been released.
class ReleaseWatch {
 public:
  explicit ReleaseWatch(const std::string& text) {
    t_watched_block_released = false;
    t_watched_block = text.data();
  }
  ~ReleaseWatch() { t_watched_block = nullptr; }
  ReleaseWatch(const ReleaseWatch&) = delete;
  ReleaseWatch& operator=(const ReleaseWatch&) = delete;

  static bool Released() { return t_watched_block_released; }
};

// The counting itself is sound: a text longer than the string's own buffer
// is one allocation, and an allocation that is to fail throws.
TEST(AllocationCountTest, CountsAndFailsAllocationsOfThisThread) {
  std::string text;
  EXPECT_EQ(AllocationsDuring([&] { text.assign(100, 'x'); }), 1u);
  EXPECT_EQ(AllocationsDuring([&] { text.assign(50, 'y'); }), 0u);
  EXPECT_THROW(AllocationsDuring([&] { text.assign(200, 'z'); }, 1),
               std::bad_alloc);
  EXPECT_EQ(text, std::string(50, 'y'));
  EXPECT_EQ(AllocationsDuring([&] { text.assign(300, 'w'); }), 1u);
  EXPECT_GE(LargestAllocation(), 300u);
  const ReleaseWatch release(text);
  text.clear();
  EXPECT_FALSE(ReleaseWatch::Released());
  text.shrink_to_fit();
  EXPECT_TRUE(ReleaseWatch::Released());
}

template <typename T>
class FixedWidthAllocationTest : public ::testing::Test {};

using FixedWidthTypes = printqualitysettings_test::SettingsTypes<
    ::testing::Types, bool, unsigned char, int, long long, double>;
TYPED_TEST_SUITE(FixedWidthAllocationTest, FixedWidthTypes);

// On a byte stream that already has room, with both pointers passed as
// copies (the share counts change, nothing is allocated).
TYPED_TEST(FixedWidthAllocationTest, EncodeAndDecodeAllocateNothing) {
  using T = TypeParam;
  using Marshaller = pqs::internal::MarshallerOfT<T>;
  const auto stream = std::make_shared<ByteStream>();
  stream->Reserve(64);
  const auto handler = std::make_shared<ConnectionHandler>();
  const T value = static_cast<T>(1);
  T decoded = static_cast<T>(0);

  EXPECT_EQ(AllocationsDuring([&] {
              Marshaller::Encode(stream, value, handler);
              Marshaller::Encode(stream, value, nullptr);
            }),
            0u);
  EXPECT_EQ(AllocationsDuring([&] {
              decoded = Marshaller::Decode(stream, handler);
              decoded = Marshaller::Decode(stream, nullptr);
            }),
            0u);
  EXPECT_EQ(decoded, value);
}

// A text is moved into Encode; Decode allocates only the new text's storage,
// none for a text that fits the string's own buffer.
TEST(StringMarshallerAllocationTest, OnlyTheDecodedTextsStorage) {
  const std::size_t kInPlace = std::string().capacity();
  const auto handler = std::make_shared<ConnectionHandler>();
  for (const std::size_t length : {std::size_t{0}, std::size_t{1}, kInPlace,
                                   kInPlace + 1, std::size_t{1} << 16}) {
    SCOPED_TRACE(length);
    const auto stream = std::make_shared<ByteStream>();
    stream->Reserve(length + 8);
    std::string text(length, 't');
    std::string decoded;
    EXPECT_EQ(AllocationsDuring([&] {
                pqs::StringMarshaller::Encode(stream, std::move(text), handler);
              }),
              0u);
    EXPECT_EQ(AllocationsDuring([&] {
                decoded = pqs::StringMarshaller::Decode(stream, handler);
              }),
              length > kInPlace ? 1u : 0u);
    EXPECT_LE(LargestAllocation(), length + 64);
    EXPECT_EQ(decoded, std::string(length, 't'));
  }
}

// A length field that is refused, negative or beyond the bytes that follow,
// costs no allocation the length asks for.
TEST(StringMarshallerAllocationTest, RefusedLengthsAllocateNoText) {
  struct Case {
    const char* length;
    std::vector<std::uint8_t> bytes;
  };
  const Case kCases[] = {
      {"-1", {0xFF, 0xFF, 0xFF, 0xFF}},
      {"-2^31", {0x00, 0x00, 0x00, 0x80}},
      {"-2 before two bytes", {0xFE, 0xFF, 0xFF, 0xFF, 0x61, 0x62}},
      {"2^31 - 1 before three bytes",
       {0xFF, 0xFF, 0xFF, 0x7F, 0x61, 0x62, 0x63}},
      {"2^24 with nothing after it", {0x00, 0x00, 0x00, 0x01}},
      {"2^20 before two bytes", {0x00, 0x00, 0x10, 0x00, 0x79, 0x79}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.length);
    const auto stream = std::make_shared<ByteStream>(c.bytes);
    EXPECT_ANY_THROW(AllocationsDuring(
        [&] { pqs::StringMarshaller::Decode(stream, nullptr); }));
    EXPECT_LT(LargestAllocation(), 4096u);
  }
}

// The text argument is the call's own copy and is released inside the call:
// when it returns, when a Write throws, and in SizeOf.
TEST(StringMarshallerAllocationTest, TextArgumentIsReleasedInsideTheCall) {
  struct Case {
    const char* what;
    std::size_t max_size;
  };
  const Case kCases[] = {{"both Writes succeed", ByteStream::kUnbounded},
                         {"first Write throws", 0},
                         {"second Write throws", 4}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    const auto stream = std::make_shared<ByteStream>();
    stream->SetMaxSize(c.max_size);
    std::string text(200, 't');
    const ReleaseWatch release(text);
    bool released_in_call = false;
    try {
      released_in_call =
          (pqs::StringMarshaller::Encode(stream, std::move(text), nullptr),
           ReleaseWatch::Released());
    } catch (const kiv::vintra::lumo::ByteStreamOverflow&) {
      released_in_call = ReleaseWatch::Released();
    }
    EXPECT_TRUE(released_in_call);
  }

  std::string text(200, 's');
  const ReleaseWatch release(text);
  const bool released_in_call =
      (pqs::StringMarshaller::SizeOf(std::move(text)) == 204 &&
       ReleaseWatch::Released());
  EXPECT_TRUE(released_in_call);
}

template <typename E>
void ExpectNameTextsAllocateNothing() {
  SCOPED_TRACE(internal::EnumTable<E>::kTypeName);
  std::ostringstream out;
  out << std::string(4096, ' ');  // room for every name below
  out.seekp(0);
  const auto count = static_cast<int>(pqs::Enumerators<E>().size());
  for (int number = -1; number <= count; ++number) {
    const E value = static_cast<E>(number);
    EXPECT_EQ(AllocationsDuring([&] { out << value; }), 0u) << number;
  }
  for (const pqs::Enumerator<E>& enumerator : pqs::Enumerators<E>()) {
    const std::string text(enumerator.name);
    E found = static_cast<E>(-1);
    EXPECT_EQ(AllocationsDuring([&] { found = pqs::FromString<E>(text); }), 0u)
        << text;
    EXPECT_EQ(pqs::ToString(found), text);
  }
}

TEST(EnumTextAllocationTest, InsertionAndFromStringOfANameAllocateNothing) {
  std::apply(
      [](auto... type) {
        (ExpectNameTextsAllocateNothing<decltype(type)>(), ...);
      },
      printqualitysettings_test::SettingsTypes<std::tuple>{});
}

// One row per text: what ToString allocates is the result's storage alone,
// once for a text longer than the string's own buffer, else never.
template <typename T>
void ExpectOnlyTheResultsStorage(const T& value) {
  std::string text;
  const std::size_t allocations =
      AllocationsDuring([&] { text = pqs::ToString<T>(value); });
  EXPECT_EQ(allocations, text.size() > std::string().capacity() ? 1u : 0u)
      << "\"" << text << "\"";
}

TEST(ToStringAllocationTest, OnlyTheResultsOwnStorage) {
  for (const int value : {0, -42, INT_MIN, INT_MAX}) {
    ExpectOnlyTheResultsStorage(value);
  }
  for (const long long value :
       {0LL, 123456789012345LL, -12345678901234LL, LLONG_MAX, LLONG_MIN}) {
    ExpectOnlyTheResultsStorage(value);
  }
  for (const double value : {0.0, -0.0, 0.1, 2.0 / 3.0, 1e6, -1.5e-300,
                             -std::numeric_limits<double>::min()}) {
    ExpectOnlyTheResultsStorage(value);
  }
  ExpectOnlyTheResultsStorage(true);
  ExpectOnlyTheResultsStorage(false);
  for (const int byte : {0, 65, 255}) {
    ExpectOnlyTheResultsStorage(static_cast<unsigned char>(byte));
  }
  for (const std::size_t length :
       {std::size_t{0}, std::size_t{3}, std::size_t{15}, std::size_t{16},
        std::size_t{1} << 20}) {
    ExpectOnlyTheResultsStorage(std::string(length, 's'));
  }
  std::apply(
      [](auto... type) {
        (ExpectOnlyTheResultsStorage(static_cast<decltype(type)>(0)), ...);
        (ExpectOnlyTheResultsStorage(static_cast<decltype(type)>(-1)), ...);
      },
      printqualitysettings_test::SettingsTypes<std::tuple>{});
}

// The short texts above do fit: a shortcut that allocated for them would not
// pass unseen.
TEST(ToStringAllocationTest, ShortNumberTextsAllocateNothing) {
  std::string text;
  EXPECT_EQ(AllocationsDuring([&] { text = pqs::ToString<int>(INT_MIN); }), 0u);
  EXPECT_EQ(AllocationsDuring([&] { text = pqs::ToString<double>(-1.5e-300); }),
            0u);
  EXPECT_EQ(AllocationsDuring([&] { text = pqs::ToString<bool>(true); }), 0u);
  EXPECT_EQ(
      AllocationsDuring([&] { text = pqs::ToString<unsigned char>(200); }), 0u);
}

// When the result's storage cannot be had, std::bad_alloc passes to the
// caller, whether memory stays short or only that one allocation fails.
TEST(ToStringAllocationTest, WithoutMemoryForTheResultThrowsBadAlloc) {
  const std::size_t kEveryAllocation = std::numeric_limits<std::size_t>::max();
  const auto check = [&](const auto& value) {
    for (const std::size_t failures : {kEveryAllocation, std::size_t{1}}) {
      std::string text;
      EXPECT_THROW(
          AllocationsDuring([&] { text = pqs::ToString(value); }, failures),
          std::bad_alloc)
          << failures << " failures: \"" << text << "\"";
    }
  };
  check(pqs::RENDERINGINTENT_PERCEPTUAL);
  check(pqs::OVERRULEEMBEDDEDPROFILEINTENT_PROFILE_AND_RENDERING_INTENT);
  check(static_cast<pqs::ForceBlackOverprint>(9));
  // "-9223372036854775808" outgrows libstdc++'s in-string buffer of 15
  // characters but fits libc++'s 22: only where it outgrows it does it need
  // storage that can fail.
  if (std::string().capacity() < 20) check(LLONG_MIN);
  check(std::string(100, 'm'));
}

}  // namespace
