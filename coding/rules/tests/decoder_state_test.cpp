// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "rules/decoder_state.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>

namespace qex {
namespace {

// Checks cleaning, decoding and retry through the fields they leave in a DecoderState. Most tests
// start from cleanedFrom, which itself checks that a successful cleaning wipes the old text, and
// then compare text, group count and tally. One test sets the fields by hand so that BitCount and
// BitStream disagree.
std::uint64_t sum(const SymbolCounts &counts)
{
    return std::accumulate(counts.begin(), counts.end(), std::uint64_t{0});
}

DecoderState cleanedFrom(std::u16string_view raw)
{
    DecoderState state;
    // Without a leftover text, the check below would pass even if cleaning cleared nothing.
    state.OutputText = "old";
    EXPECT_EQ(cleanInput(state, raw), CleaningOutcome::Cleaned);
    EXPECT_EQ(state.OutputText, "");
    return state;
}

TEST(DecoderState, CleaningKeepsTheDigitsAndCountsThem)
{
    const DecoderState state = cleanedFrom(u"01 10\r\n00001\r\n");
    EXPECT_EQ(state.BitStream, "011000001");
    EXPECT_EQ(state.BitCount, 9U);

    // Text without digits is not empty input: it counts as cleaned and replaces the stream with an
    // empty one.
    const DecoderState junk = cleanedFrom(u"abc");
    EXPECT_EQ(junk.BitStream, "");
    EXPECT_EQ(junk.BitCount, 0U);
}

TEST(DecoderState, EmptyInputIsRefusedAndLeavesNothingToDecode)
{
    DecoderState state = cleanedFrom(u"0000100010");
    // Decoding first gives the text and the tally something to lose when the empty input arrives.
    ASSERT_EQ(decodeBitStream(state), 2U);

    EXPECT_EQ(cleanInput(state, u""), CleaningOutcome::EmptyInput);
    EXPECT_EQ(state.OutputText, "");
    EXPECT_EQ(state.BitCount, 0U);
    EXPECT_EQ(state.BitStream, "0000100010"); // kept, but no longer counted

    // Ten digits are still in the stream, but a BitCount of 0 makes no groups, and the tally of
    // the earlier decoding is replaced by zeros.
    EXPECT_EQ(decodeBitStream(state), 0U);
    EXPECT_EQ(state.OutputText, "");
    EXPECT_EQ(sum(state.SymbolTally), 0U);
}

TEST(DecoderState, DecodingCutsWholeGroupsAndTalliesThem)
{
    const struct {
        std::u16string raw;
        const char *text;
        std::size_t groups;
    } cases[] = {
        {u"00001 00010", "AB", 2}, {u"00001 00010 11", "AB", 2}, {u"0", "", 0},
        {u"0110", "", 0},          {u"00000 00000", "  ", 2},    {u"11111", "#", 1},
    };
    for (const auto &c : cases) {
        DecoderState state = cleanedFrom(c.raw);
        state.SymbolTally.fill(7); // a decoding starts its tally afresh
        EXPECT_EQ(decodeBitStream(state), c.groups);
        EXPECT_EQ(state.OutputText, c.text);
        // Cleaned digits always form a known code, so each whole group gives one symbol and one
        // count; the trailing 11 of the second case gives neither.
        EXPECT_EQ(sum(state.SymbolTally), state.OutputText.size());
    }

    DecoderState ab = cleanedFrom(u"0000100010");
    decodeBitStream(ab);
    SymbolCounts expected{};
    expected[1] = 1;
    expected[2] = 1;
    EXPECT_EQ(ab.SymbolTally, expected);
}

TEST(DecoderState, DecodingNeverReadsPastTheBitStream)
{
    DecoderState state;
    state.BitStream = "000010001";
    // The result is 20 / 5 = 4 groups by the count alone, while only the 9 digits present are fed:
    // 00001 gives A and four digits stay unfinished.
    state.BitCount = 20;
    EXPECT_EQ(decodeBitStream(state), 4U);
    EXPECT_EQ(state.OutputText, "A");
}

TEST(DecoderState, RetryForgetsTextAndCountButKeepsStreamAndTally)
{
    DecoderState state = cleanedFrom(u"00001");
    decodeBitStream(state);
    resetForRetry(state);
    EXPECT_EQ(state.OutputText, "");
    EXPECT_EQ(state.BitCount, 0U);
    EXPECT_EQ(state.BitStream, "00001");
    EXPECT_EQ(state.SymbolTally[1], 1U);
    EXPECT_EQ(decodeBitStream(state), 0U);
}

// Counts are not limited to 16 bits: lengths at and past 65,536 work in full.
TEST(DecoderState, LongInputsAreCleanedAndDecodedInFull)
{
    // The first length that a 16-bit counter would wrap to 0.
    const std::u16string exactly64Ki(65536, u'1');
    const DecoderState ones = cleanedFrom(exactly64Ki);
    EXPECT_EQ(ones.BitCount, 65536U);

    std::u16string raw;
    const std::size_t groups = 70000;
    for (std::size_t g = 0; g < groups; ++g)
        raw += (g % 11 == 10) ? u"00001\n" : u"00001 ";
    DecoderState state = cleanedFrom(raw);
    EXPECT_EQ(state.BitCount, groups * 5);
    EXPECT_EQ(decodeBitStream(state), groups);
    EXPECT_EQ(state.OutputText, std::string(groups, 'A'));
    // A 16-bit count would show 70,000 - 65,536 = 4,464 here.
    EXPECT_EQ(state.SymbolTally[1], groups);
}

} // namespace
} // namespace qex
