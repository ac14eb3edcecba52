// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "rules/symbol_code_table.h"

#include <gtest/gtest.h>

#include <bitset>
#include <string>

namespace qex {
namespace {

TEST(SymbolCodeTable, EveryRowHoldsItsBinaryCodeSymbolAndLabel)
{
    // A symbol's position here is its code value: the blank is 0, A is 1, Z is 26 and # is 31.
    const std::string symbols = " ABCDEFGHIJKLMNOPQRSTUVWXYZ.,:-#";
    for (unsigned v = 0; v < SymbolCount; ++v) {
        SCOPED_TRACE(v);
        const SymbolCode &row = SymbolCodeTable[v];
        EXPECT_EQ(row.value, v);
        EXPECT_EQ(row.codeText, std::bitset<5>(v).to_string());
        EXPECT_EQ(row.outputSymbol, symbols[v]);
        EXPECT_EQ(row.gridLabel, v == 0 ? std::string("SPACE") : std::string(1, symbols[v]));
        EXPECT_EQ(lookUpGroup(row.codeText), v);
        EXPECT_EQ(codeValueOf(row.outputSymbol), v);
        EXPECT_EQ(outputSymbolOf(static_cast<std::uint8_t>(v)), symbols[v]);
    }
}

TEST(SymbolCodeTable, OnlyFiveBinaryDigitsMatchARow)
{
    // Wrong lengths come first; the rest have five characters, so only the check of each digit can
    // refuse them.
    for (const char *group : {"", "0000", "000000", " 0000", "0000 ", "00 01", "0002a", "0000a", "SPACE"}) {
        SCOPED_TRACE(group);
        EXPECT_EQ(lookUpGroup(group), std::nullopt);
    }
    // The length is given because a plain C string would end at the NUL. The literal is split
    // because "\0001" would be read as the octal escape \000 and a 1.
    EXPECT_EQ(lookUpGroup(std::string_view("0\0" "001", 5)), std::nullopt); // a NUL among four digits
}

TEST(SymbolCodeTable, SymbolsOutsideTheAlphabetHaveNoCode)
{
    // Lower-case letters are refused too, so callers have to upper-case first.
    for (const char symbol : {'a', 'z', '0', '!', ';', '\n', '\0', '\xC4'})
        EXPECT_EQ(codeValueOf(symbol), std::nullopt) << static_cast<int>(symbol);
}

} // namespace
} // namespace qex
