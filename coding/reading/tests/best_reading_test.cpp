// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "reading/best_reading.h"
#include "testing/held_out_texts.h"
#include "reading/scan.h"

#include <gtest/gtest.h>

namespace qex {
namespace {

using testing_support::GermanText;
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
}

} // namespace
} // namespace qex
