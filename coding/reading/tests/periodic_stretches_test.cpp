// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "reading/periodic_stretches.h"

#include "testing/held_out_texts.h"

#include <gtest/gtest.h>

namespace qex {
namespace {

// Digits that lie in a run repeating with `period` of at least
// ShortestStretch comparisons, each comparison j holding [j, j + period),
// found the slow way.
std::vector<bool> repeatingDigits(std::string_view digits)
{
    std::vector<bool> inside(digits.size());
    for (const unsigned period : PeriodicStretches::Periods) {
        std::size_t runStart = 0;
        for (std::size_t j = 0; j + period <= digits.size(); ++j) {
            const bool same = j + period < digits.size() && digits[j] == digits[j + period];
            if (same)
                continue;
            if (j - runStart >= PeriodicStretches::ShortestStretch) {
                for (std::size_t k = runStart; k < j + period; ++k)
                    inside[k] = true;
            }
            runStart = j + 1;
        }
    }
    return inside;
}

// Random digits with runs of one letter, of a spaced letter and of "HA "
// between them, fed in pieces and scanned a little at a time, far past the
// ring's length: every answer is the slow way's.
TEST(PeriodicStretches, FindsWhatRepeatsItselfAsTheDigitsCome)
{
    std::mt19937 random(3);
    std::string digits;
    const std::string runs[] = {
        testing_support::writtenUnder("EEEEEEEEEE", {}), testing_support::writtenUnder("K K K K K K K", {}),
        testing_support::writtenUnder("HA HA HA HA HA", {}), testing_support::writtenUnder("NENNEN", {})};
    while (digits.size() < 5 * PeriodicStretches::Reach) {
        digits += testing_support::randomDigits(random() % 200, static_cast<unsigned>(random()));
        digits += runs[random() % std::size(runs)];
    }
    const std::vector<bool> expected = repeatingDigits(digits);

    DigitWindow window;
    PeriodicStretches stretches;
    std::size_t fed = 0;
    for (std::uint64_t at = 0; at + 600 <= digits.size(); at += 37) {
        const std::uint64_t needed = at + 600;
        if (fed < needed) {
            window.append(std::string_view(digits).substr(fed, needed - fed));
            fed = needed;
        }
        stretches.scanTo(at + 400, window);
        std::uint64_t outside = 0;
        for (std::uint64_t k = at; k < at + 300; ++k)
            outside += expected[k] ? 0U : 1U;
        ASSERT_EQ(stretches.outside(at, at + 300), outside) << at;
        ASSERT_EQ(stretches.within(at, at + 5),
                  expected[at] && expected[at + 1] && expected[at + 2] && expected[at + 3] && expected[at + 4])
            << at;
    }
}

} // namespace
} // namespace qex
