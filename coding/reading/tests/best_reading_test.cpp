// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "reading/best_reading.h"
#include "testing/held_out_texts.h"
#include "reading/scan.h"
#include "rules/alphabet_coding.h"

#include <gtest/gtest.h>

namespace qex {
namespace {

using testing_support::damagedLetter;
using testing_support::GermanText;
using testing_support::LetterText;
using testing_support::randomDigits;
using testing_support::writtenUnder;

TEST(BestReading, RepairsUnderTheReadingTheScanFinds)
{
    const Reading reading{3, true, false};
    std::string digits = writtenUnder(GermanText, reading);
    digits.erase(703, 1); // a digit lost inside symbol 140

    const std::optional<ReadingRepair> repaired = repairUnderBestReading(digits);
    ASSERT_TRUE(repaired);
    EXPECT_EQ(repaired->reading, reading);
    ASSERT_EQ(repaired->result.repairs.size(), 1U);
    const std::size_t symbol = symbolsOfRepairs(repaired->result.repairs, reading)[0];
    EXPECT_NEAR(static_cast<double>(symbol), 140.0, 5.0);
    EXPECT_EQ(repaired->result.text.substr(symbol + 5), GermanText.substr(symbol + 5));
}

TEST(BestReading, TheStartTellsTheReadingWhereTheWholeNoLongerLooksLikeText)
{
    // Up to symbol 180 in one reading, after it in another: on average the
    // whole stream reads as nothing.
    const Reading reading{1, false, true};
    std::string digits = writtenUnder(GermanText, reading);
    digits.erase(900, 1);
    const std::vector<ReadingScore> ranking = scanDigits(digits);
    ASSERT_FALSE(looksLikeText(ranking.front()));
    EXPECT_EQ(startingReading(digits), reading);

    // Where the start is noise, the whole decides.
    const std::string noisyStart = randomDigits(600, 3) + writtenUnder(GermanText, {});
    EXPECT_EQ(startingReading(noisyStart), (Reading{0, false, false}));
}

// The starting reading is the one that reads the start by itself, not
// another offset with a repair at once that imitates it; after it come the
// other readings as the scan ranks them.
TEST(BestReading, TheStartingReadingReadsTheStartWithoutARepair)
{
    for (const Reading reading : {Reading{}, Reading{1, true, true}, Reading{3, false, true}}) {
        SCOPED_TRACE(reading.offset);
        const std::string digits = damagedLetter(reading);
        const std::optional<ReadingRepair> repaired = repairUnderBestReading(digits);
        ASSERT_TRUE(repaired);
        EXPECT_EQ(repaired->reading, reading);
        ASSERT_EQ(repaired->result.repairs.size(), 2U);
        EXPECT_NEAR(static_cast<double>(repaired->result.repairs[0].position), 80.0, 10.0);
        EXPECT_NEAR(static_cast<double>(repaired->result.repairs[1].position), 181.0, 10.0);
        EXPECT_TRUE(repaired->result.text.starts_with(LetterText.substr(0, 14))) << repaired->result.text;
        EXPECT_EQ(repaired->result.text.substr(40), LetterText.substr(40));
    }

    // A digit lost after 60 symbols: on average the offset after it reads
    // best, but the stream starts in the plain reading.
    std::string digits = writtenUnder(GermanText, {});
    digits.erase(300, 1);
    ASSERT_NE(scanDigits(digits).front().reading, Reading{});
    ReadingFinder finder;
    for (std::size_t at = 0; at < digits.size(); at += 777)
        finder.feed(std::string_view(digits).substr(at, 777));
    const ReadingVerdict verdict = finder.verdict();
    EXPECT_EQ(verdict.starting, Reading{});
    EXPECT_EQ(verdict.ranking.front().reading, Reading{});
    EXPECT_EQ(finder.startingFromStart(), Reading{});
}

// Text that reads as well in other readings, as one letter again and again
// does, stays in the plain reading and is not repaired.
TEST(BestReading, TextThatRepeatsItselfStaysAsWritten)
{
    std::string alphabet;
    for (char c = 'A'; c <= 'Z'; ++c)
        alphabet += std::string(alphabet.empty() ? "" : " ") + c;
    for (const std::string &text :
         {std::string("E E E E E E E E E E E E E E E E E E E E E E E E"), std::string(40, 'E'),
          std::string("HA HA HA HA HA HA HA HA HA HA HA HA"), alphabet}) {
        SCOPED_TRACE(text);
        const std::optional<ReadingRepair> repaired = repairUnderBestReading(writtenUnder(text, {}));
        if (!repaired)
            continue; // no text: left as it is
        EXPECT_EQ(repaired->reading, Reading{});
        EXPECT_TRUE(repaired->result.repairs.empty());
        EXPECT_EQ(repaired->result.text, text);
    }
}

// A stream in another alphabet, with a digit lost and two strayed in, is
// repaired in its alphabet; the telegraph's numbers keep their shift.
TEST(BestReading, RepairsInTheAlphabetTheStreamIsWrittenIn)
{
    const std::string text = std::string(GermanText.substr(0, 150)) + " 1984 KAMEN 23 BOOTE ZURUECK, " +
                             std::string(GermanText.substr(150, 250));
    for (const Alphabet alphabet : {Alphabet::Ita2, Alphabet::A0, Alphabet::Bacon24}) {
        SCOPED_TRACE(nameOf(alphabet));
        std::string symbols; // the codes as qex's own symbols, as writtenUnder takes them
        for (const std::uint8_t code : encodeInAlphabet(alphabet, text))
            symbols += outputSymbolOf(code);
        const Reading reading{2, true, false, alphabet};
        std::string digits = writtenUnder(symbols, reading);
        digits.erase(700, 1);
        digits.insert(1500, "01");
        const auto repaired = repairUnderBestReading(digits);
        ASSERT_TRUE(repaired);
        EXPECT_EQ(repaired->reading, reading);
        EXPECT_EQ(repaired->result.repairs.size(), 2U);
        const std::string expected = decodeInAlphabet(alphabet, encodeInAlphabet(alphabet, text));
        EXPECT_EQ(repaired->result.text.substr(0, 100), expected.substr(0, 100));
        EXPECT_EQ(repaired->result.text.substr(repaired->result.text.size() - 100),
                  expected.substr(expected.size() - 100));
    }
}

TEST(BestReading, RandomDigitsHaveNoReadingToRepairUnder)
{
    EXPECT_FALSE(startingReading(randomDigits(5000, 7)));
    EXPECT_FALSE(repairUnderBestReading(randomDigits(5000, 7)));
    EXPECT_FALSE(repairUnderBestReading(""));
}

TEST(BestReading, RepairsAreFoundInTheTextWhereTheyTookPlace)
{
    const std::vector<Repair> repairs{
        {10, Repair::Action::Inserted, "1"},
        {30, Repair::Action::Removed, "00"},
        {31, Repair::Action::Inserted, "01"},
    };
    // Among the repaired digits the three places are 10, 31 and 30.
    EXPECT_EQ(symbolsOfRepairs(repairs, {}), (std::vector<std::size_t>{2, 6, 6}));
    const std::vector<std::size_t> afterThreeStray = symbolsOfRepairs(repairs, {3, false, false});
    EXPECT_EQ(afterThreeStray[0], 1U);
    EXPECT_EQ(afterThreeStray[2], 5U);
    EXPECT_EQ(symbolsOfRepairs({{2, Repair::Action::Removed, "1"}}, {4, false, false}), std::vector<std::size_t>{0});
    // A flip is in the group of its digit and moves nothing after it.
    EXPECT_EQ(symbolsOfRepairs({{9, Repair::Action::Flipped, "0"}, {10, Repair::Action::Removed, "1"}}, {}),
              (std::vector<std::size_t>{1, 2}));
}

} // namespace
} // namespace qex
