// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "rules/group_decoder.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

namespace qex {
namespace {

// Checks GroupDecoder on whole inputs and on the same digits cut into pieces. decodeWhole feeds
// everything at once to a fresh decoder, and its result is the reference for the split tests.
// allCodes supplies 160 digits that hold each code once in table order, so the expected text is
// the alphabet itself.
struct Decoded {
    std::string text;
    SymbolCounts counts;
    std::size_t pending;
};

Decoded decodeWhole(std::string_view digits)
{
    GroupDecoder decoder;
    std::string text;
    decoder.feed(digits, text);
    return {text, decoder.counts(), decoder.pendingDigits()};
}

std::string allCodes()
{
    std::string digits;
    for (const SymbolCode &row : SymbolCodeTable)
        digits.append(row.codeText);
    return digits;
}

TEST(GroupDecoder, DecodesEveryCodeAndCountsIt)
{
    GroupDecoder decoder;
    std::string text;
    decoder.feed(allCodes(), text);
    EXPECT_EQ(text, " ABCDEFGHIJKLMNOPQRSTUVWXYZ.,:-#");
    for (const std::uint64_t count : decoder.counts())
        EXPECT_EQ(count, 1U);
    EXPECT_EQ(decoder.pendingDigits(), 0U);
}

TEST(GroupDecoder, DigitsAfterTheLastWholeGroupWait)
{
    const struct {
        const char *digits;
        const char *text;
        std::size_t pending;
    } cases[] = {
        {"", "", 0},
        {"0", "", 1},
        {"01", "", 2},
        {"011", "", 3},
        {"0110", "", 4},
        {"00001", "A", 0},
        {"0000100010", "AB", 0},
        {"000010001011", "AB", 2},
        {"0000000000", "  ", 0},
        {"11111", "#", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.digits);
        const Decoded d = decodeWhole(c.digits);
        EXPECT_EQ(d.text, c.text);
        EXPECT_EQ(d.pending, c.pending);
        // A waiting digit is not counted: "000010001011" has 12 digits, which make two symbols,
        // two counts and two digits left over.
        EXPECT_EQ(std::accumulate(d.counts.begin(), d.counts.end(), std::uint64_t{0}), d.text.size());
    }
}

TEST(GroupDecoder, GroupsThatMatchNoCodeAddNothing)
{
    GroupDecoder decoder;
    std::string text;
    // Cut by position into "0000a", "00001", " 0001", "00012" and a lone "0". Only the second is a
    // code. A foreign character still takes up its place, so it spoils its own group without
    // shifting the next.
    decoder.feed("0000a00001 0001000120", text);
    EXPECT_EQ(text, "A");
    EXPECT_EQ(decoder.counts()[1], 1U);
    EXPECT_EQ(std::accumulate(decoder.counts().begin(), decoder.counts().end(), std::uint64_t{0}), 1U);
    EXPECT_EQ(decoder.pendingDigits(), 1U);
}

TEST(GroupDecoder, AnySplitIntoPiecesDecodesLikeTheWhole)
{
    // 160 + 10 + 3 = 173 digits, so three are left over however the stream is cut.
    const std::string digits = allCodes() + "1101001011" + "011";
    const Decoded whole = decodeWhole(digits);
    for (std::size_t first = 0; first <= digits.size(); ++first) {
        // Steps of 3 save runs and, as 3 and 5 share no factor, still reach each offset within a
        // group over a long enough stretch. Where both cuts coincide, the middle piece is empty.
        for (std::size_t second = first; second <= digits.size(); second += 3) {
            GroupDecoder decoder;
            std::string text;
            const std::string_view view(digits);
            decoder.feed(view.substr(0, first), text);
            decoder.feed(view.substr(first, second - first), text);
            decoder.feed(view.substr(second), text);
            ASSERT_EQ(text, whole.text) << first << ' ' << second;
            ASSERT_EQ(decoder.counts(), whole.counts) << first << ' ' << second;
            ASSERT_EQ(decoder.pendingDigits(), 3U);
        }
    }
}

TEST(GroupDecoder, OneDigitAtATimeDecodesLikeTheWhole)
{
    const std::string digits = allCodes() + "10";
    GroupDecoder decoder;
    std::string text;
    // Each view covers a loop variable that is gone after its pass, so this works only because
    // feed copies waiting digits into the decoder. Here each group is completed from those stored
    // digits, never from the piece alone.
    for (const char digit : digits)
        decoder.feed(std::string_view(&digit, 1), text);
    EXPECT_EQ(text, decodeWhole(digits).text);
    EXPECT_EQ(decoder.pendingDigits(), 2U);
}

} // namespace
} // namespace qex
