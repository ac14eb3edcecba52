// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "rules/group_spans.h"

#include <gtest/gtest.h>

namespace qex {
namespace {

TEST(GroupSpans, ASelectionOrACursorStandsForCharacters)
{
    const struct {
        std::size_t anchor, position, length;
        Span expected;
    } cases[] = {
        {2, 5, 10, {2, 5}},    // selected forwards
        {5, 2, 10, {2, 5}},    // or backwards
        {3, 3, 10, {3, 4}},    // a cursor: the character after it
        {10, 10, 10, {9, 10}}, // at the very end: the last one
        {0, 0, 0, {0, 0}},     // an empty text: nothing
        {8, 12, 10, {8, 10}},  // never past the end
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.anchor << ' ' << c.position << ' ' << c.length);
        EXPECT_EQ(spanOfSelection(c.anchor, c.position, c.length), c.expected);
    }
}

TEST(GroupSpans, CharactersAndTheirDigitsMapBothWays)
{
    // Four characters decoded from 22 digits: digits 20 and 21 made nothing.
    constexpr std::size_t Groups = 4;
    EXPECT_EQ(digitsOfCharacters({0, 1}, Groups), (Span{0, 5}));
    EXPECT_EQ(digitsOfCharacters({1, 3}, Groups), (Span{5, 15}));
    EXPECT_EQ(digitsOfCharacters({3, 9}, Groups), (Span{15, 20}));
    EXPECT_TRUE(digitsOfCharacters({5, 6}, Groups).empty());

    EXPECT_EQ(charactersOfDigits({0, 1}, Groups), (Span{0, 1}));
    EXPECT_EQ(charactersOfDigits({4, 6}, Groups), (Span{0, 2})); // across a group boundary
    EXPECT_EQ(charactersOfDigits({5, 10}, Groups), (Span{1, 2}));
    EXPECT_EQ(charactersOfDigits({19, 22}, Groups), (Span{3, 4}));
    EXPECT_TRUE(charactersOfDigits({20, 21}, Groups).empty()); // after the last whole group
    EXPECT_TRUE(charactersOfDigits({7, 7}, Groups).empty());
}

} // namespace
} // namespace qex
