#include "spill_buffer.h"

#include <gtest/gtest.h>

namespace qex::cli {
namespace {

// Whatever the limit and however the values come, they come back in order.
TEST(SpillBuffer, GivesBackEveryValueInOrder)
{
    for (const std::size_t limit : {1U, 5U, 16U, 1000U}) {
        for (const std::size_t pieceLength : {1U, 4U, 7U, 40U}) {
            SCOPED_TRACE(testing::Message() << limit << ' ' << pieceLength);
            SpillBuffer held(limit);
            std::vector<std::uint8_t> all;
            for (std::size_t piece = 0; piece < 9; ++piece) {
                std::vector<std::uint8_t> values;
                for (std::size_t i = 0; i < pieceLength; ++i)
                    values.push_back(static_cast<std::uint8_t>((all.size() + values.size()) % 32));
                all.insert(all.end(), values.begin(), values.end());
                held.take(values);
                ASSERT_TRUE(values.empty());
            }
            std::vector<std::uint8_t> replayed;
            held.replay([&](std::span<const std::uint8_t> piece) {
                replayed.insert(replayed.end(), piece.begin(), piece.end());
            });
            EXPECT_EQ(replayed, all);
        }
    }
}

} // namespace
} // namespace qex::cli
