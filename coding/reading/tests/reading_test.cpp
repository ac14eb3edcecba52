// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "testing/held_out_texts.h"
#include "reading/reading.h"

#include <gtest/gtest.h>

namespace qex {
namespace {

using testing_support::GermanText;
using testing_support::writtenUnder;

// Checks each group two ways, through the decoder and through the lookup tables, so the two cannot
// drift apart. Reversed, 00001 reads as 10000, which is P; inverted as well, it reads as 01111,
// which is O.
TEST(Reading, GroupsReadAsTheCodeTableSaysUnderEachTransform)
{
    const struct {
        std::string_view written;
        bool inverted;
        bool reversed;
        char symbol;
    } cases[] = {
        {"00001", false, false, 'A'}, {"00001", false, true, 'P'},  {"00001", true, false, '-'},
        {"00001", true, true, 'O'},   {"11010", false, false, 'Z'}, {"01011", false, true, 'Z'},
        {"11111", true, false, ' '},  {"00000", true, true, '#'},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.written));
        const Reading reading{0, c.inverted, c.reversed};
        EXPECT_EQ(decodeUnder(c.written, reading), std::string(1, c.symbol));
        EXPECT_EQ(SymbolCodeTable[CodeValueUnder[reading.transform()][*lookUpGroup(c.written)]].outputSymbol,
                  c.symbol);
    }
}

TEST(Reading, DecoderReadsEveryReadingInAnySplitAndKeepsTheRest)
{
    const std::string_view text = GermanText.substr(0, 40);
    for (const Reading reading : allReadings()) {
        // Transforms run from 0 to 3, so each reading gets its own trace number: offset 3 with
        // transform 2 gives 14.
        SCOPED_TRACE(reading.offset * 4 + reading.transform());
        const std::string digits = writtenUnder(text, reading) + "011";
        // Pieces of 1, 3 and 7 digits cut groups at changing places, so the decoder has to carry a
        // partial group from one feed to the next.
        for (const std::size_t piece : {1UL, 3UL, 7UL, digits.size()}) {
            ReadingDecoder decoder(reading);
            std::string decoded;
            for (std::size_t at = 0; at < digits.size(); at += piece)
                decoder.feed(std::string_view(digits).substr(at, piece), decoded);
            EXPECT_EQ(decoded, text);
            EXPECT_EQ(decoder.pendingDigits(), 3U);
            EXPECT_EQ(decoder.skippedDigits(), reading.offset);
        }
        // The same digits in the plain reading: its text, then the three
        // left over as they came.
        const std::string plain = plainDigitsOf(digits, reading);
        EXPECT_EQ(decodeUnder(plain, {}), text);
        // Inversion works digit by digit and so reaches the unfinished group, but reversal needs
        // all five digits: a reversed reading leaves 011, not 110.
        EXPECT_EQ(plain.substr(plain.size() - 3), reading.inverted ? "100" : "011");
    }
}

TEST(Reading, StreamsShorterThanTheOffsetDecodeToNothing)
{
    ReadingDecoder decoder({4, true, true});
    std::string text;
    decoder.feed("011", text);
    EXPECT_EQ(text, "");
    // The count is of digits really skipped, 3 here, not the offset of 4; none of them may show up
    // as pending.
    EXPECT_EQ(decoder.skippedDigits(), 3U);
    EXPECT_EQ(decoder.pendingDigits(), 0U);
}

} // namespace
} // namespace qex
