// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "testing/held_out_texts.h"
#include "reading/placement.h"

#include <gtest/gtest.h>

namespace qex {
namespace {

using testing_support::GermanText;
using testing_support::writtenUnder;

using Action = Repair::Action;

constexpr std::uint64_t Margin = PlacementReads;

// The digits of GermanText with one fault at `at`: `lost` digits lost, or
// `added` put in.
std::string withFault(std::size_t at, std::size_t lost, std::string_view added)
{
    const std::string clean = writtenUnder(GermanText, {});
    return clean.substr(0, at) + std::string(added) + clean.substr(at + lost);
}

RepairSurroundings around(std::string_view digits, std::uint64_t position)
{
    const std::uint64_t begin = position - Margin;
    return {digits.substr(begin, 2 * Margin), begin, begin,
            static_cast<unsigned>((GroupLength - begin % GroupLength) % GroupLength)};
}

// The search's repair may be a group or more off the fault and put in digits
// that make another plausible symbol; the placement finds the text's own.
TEST(Placement, PutsBackWhatTheTextNeeds)
{
    const struct {
        std::size_t at;
        std::size_t lost;
        std::string_view added;
        Repair given; // as the search might report it
    } cases[] = {
        {412, 1, "", {412, Action::Inserted, "1"}},
        {412, 1, "", {418, Action::Inserted, "0"}},
        {1003, 2, "", {996, Action::Inserted, "00"}},
        {1517, 2, "", {1517, Action::Inserted, "11"}},
        {741, 0, "1", {733, Action::Removed, ""}},
        {2210, 0, "01", {2216, Action::Removed, ""}},
        {1876, 1, "", {1870, Action::Inserted, "1"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.at);
        const std::string digits = withFault(c.at, c.lost, c.added);
        Repair given = c.given;
        if (given.action == Action::Removed)
            given.digits = digits.substr(given.position, c.added.size());
        const Repair best = bestPlacement(given, around(digits, given.position), 0, ContextModel::of(Language::German));
        EXPECT_EQ(best.action, given.action);
        EXPECT_EQ(best.digits.size(), given.digits.size());
        EXPECT_LE(std::max(best.position, given.position) - std::min(best.position, given.position), PlacementReach);
        EXPECT_EQ(decodeUnder(appliedRepairs(digits, {best}), {}), GermanText);
    }
}

// Of the symbols a lost or stray digit leaves, the letters may like a
// misspelt word as well as the right one (DISCHER, SPRENG, LAENGT); its
// words tell them apart, and a word's neighbours (DASS ER, not ES), and
// the two words of a compound the word table lacks (BAHNHOF, not BAINHOF).
TEST(Placement, ReadsTheWordsWhereTheLettersCannotTell)
{
    const struct {
        std::size_t at;
        std::size_t lost;
        std::string_view added;
    } cases[] = {
        {447, 1, ""}, {1511, 2, ""}, {601, 0, "01"}, {1084, 1, ""},
        {1679, 0, "01"}, {2659, 0, "1"}, {2058, 1, ""}, {2070, 2, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.at);
        const std::string digits = withFault(c.at, c.lost, c.added);
        const Repair given = c.lost > 0 ? Repair{c.at, Action::Inserted, std::string(c.lost, '0')}
                                        : Repair{c.at, Action::Removed, digits.substr(c.at, c.added.size())};
        const Repair best = bestPlacement(given, around(digits, given.position), 0, ContextModel::of(Language::German),
                                          &WordModel::of(Language::German));
        EXPECT_EQ(decodeUnder(appliedRepairs(digits, {best}), {}), GermanText);
    }
}

TEST(Placement, KeepsARepairThatReadsBestAndStaysWithinItsBounds)
{
    const std::string digits = withFault(1003, 2, "");
    const Repair right{1003, Action::Inserted, writtenUnder(GermanText, {}).substr(1003, 2)};
    EXPECT_EQ(bestPlacement(right, around(digits, 1003), 0, ContextModel::of(Language::German)), right);

    // Digits before `movableFrom` are given out already: the repair stays
    // after them even where the text would read better before.
    const Repair late{1008, Action::Inserted, "00"};
    RepairSurroundings bounded = around(digits, 1008);
    bounded.movableFrom = 1006;
    const Repair best = bestPlacement(late, bounded, 0, ContextModel::of(Language::German));
    EXPECT_GE(best.position, 1006U);

    // Too close to the end of the digits for the repair as given: unchanged.
    const Repair removal{1003, Action::Removed, "10"};
    const RepairSurroundings tight{std::string_view(digits).substr(990, 14), 990, 990, 0};
    EXPECT_EQ(bestPlacement(removal, tight, 0, ContextModel::of(Language::German)), removal);
}

} // namespace
} // namespace qex
