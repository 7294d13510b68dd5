// Many threads, started together, make the process's first calls of
// StringMarshaller::Decode, each on its own byte stream, all with one shared
// connection handler. The decoder's constant empty text is made during those
// first calls; built with ThreadSanitizer, this shows that making it and
// reading it afterwards are free of data races.
//
// This executable holds this one test only: when it runs, no call of the
// decoder has been made in the process before.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "internal/basic_marshallers.h"
#include "kiv/vintra/lumo/byte_stream.h"
#include "kiv/vintra/lumo/connection_handler.h"
#include "support/start_line.h"

namespace pqs = kiv::iface::printqualitysettings;
namespace lumo = kiv::vintra::lumo;

namespace {

constexpr int kThreads = 16;
constexpr int kRounds = 50;

using printqualitysettings_test::StartLine;

// The wire form of `text`: its length as four bytes, least significant
// first, then its bytes.
void AppendWireText(const std::string& text, std::vector<std::uint8_t>& wire) {
  const auto length = static_cast<std::uint32_t>(text.size());
  for (int shift = 0; shift < 32; shift += 8) {
    wire.push_back(static_cast<std::uint8_t>(length >> shift));
  }
  wire.insert(wire.end(), text.begin(), text.end());
}

TEST(StringDecodeThreadsTest, FirstCallsFromManyThreadsAtOnce) {
  // Even threads start with the empty text, odd ones with a text of their
  // own; then each alternates.
  std::vector<std::vector<std::string>> expected(kThreads);
  std::vector<std::shared_ptr<lumo::ByteStream>> streams;
  for (int index = 0; index < kThreads; ++index) {
    std::vector<std::uint8_t> wire;
    auto& texts = expected[static_cast<std::size_t>(index)];
    for (int round = 0; round < kRounds; ++round) {
      const bool empty = (index + round) % 2 == 0;
      texts.push_back(empty ? std::string()
                            : "thread " + std::to_string(index) + " round " +
                                  std::to_string(round));
      AppendWireText(texts.back(), wire);
    }
    streams.push_back(std::make_shared<lumo::ByteStream>(std::move(wire)));
  }
  const auto handler = std::make_shared<lumo::ConnectionHandler>();

  StartLine start(kThreads);
  std::vector<std::vector<std::string>> decoded(kThreads);
  std::vector<std::thread> threads;
  for (int index = 0; index < kThreads; ++index) {
    threads.emplace_back([&, index] {
      const auto slot = static_cast<std::size_t>(index);
      start.ArriveAndWait();
      for (int round = 0; round < kRounds; ++round) {
        decoded[slot].push_back(
            pqs::StringMarshaller::Decode(streams[slot], handler));
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  for (int index = 0; index < kThreads; ++index) {
    SCOPED_TRACE("thread " + std::to_string(index));
    const auto slot = static_cast<std::size_t>(index);
    EXPECT_EQ(decoded[slot], expected[slot]);
    EXPECT_EQ(streams[slot]->Remaining(), 0u);
    EXPECT_EQ(streams[slot].use_count(), 1);
  }
  EXPECT_EQ(handler.use_count(), 1);
}

}  // namespace
