// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "rules/cleaning.h"

#include <gtest/gtest.h>

#include <string>

namespace qex {
namespace {

// Checks that appendBitDigits keeps only "0" and "1", for UTF-16 text as well as for bytes. The
// two helpers clean into a fresh string; each table row runs through the UTF-16 one, and through
// the byte one too if its units all fit in a byte. The remaining tests append to digits already
// there and try all 256 byte values.
std::string cleaned(std::u16string_view raw)
{
    std::string digits;
    appendBitDigits(raw, digits);
    return digits;
}

std::string cleaned(std::string_view raw)
{
    std::string digits;
    appendBitDigits(raw, digits);
    return digits;
}

struct CleaningCase {
    const char *name;
    std::u16string raw;
    std::string digits;
};

// GoogleTest finds this by argument type and prints the name in its messages instead of the
// members.
void PrintTo(const CleaningCase &c, std::ostream *os)
{
    *os << c.name;
}

class CleaningTable : public testing::TestWithParam<CleaningCase> {};

TEST_P(CleaningTable, KeepsOnlyZeroAndOne)
{
    const CleaningCase &c = GetParam();
    EXPECT_EQ(cleaned(std::u16string_view(c.raw)), c.digits);

    // Inputs within Latin-1 clean the same as bytes, which the fast path's
    // tests hold their results against.
    std::string bytes;
    // One unit of 0x100 or more rules out the byte check: cut to a byte, U+3031 becomes 0x31,
    // which is "1", and would count as a digit.
    bool latin1 = true;
    for (const char16_t unit : c.raw) {
        latin1 = latin1 && unit < 0x100;
        bytes.push_back(static_cast<char>(unit));
    }
    if (latin1) {
        EXPECT_EQ(cleaned(std::string_view(bytes)), c.digits);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Inputs, CleaningTable,
    testing::Values(
        CleaningCase{"letters_and_blank", u"0a1 b0", "010"},
        CleaningCase{"crlf_between_lines", u"01 10\r\n00001\r\n", "011000001"},
        CleaningCase{"lf_and_tabs", u"0\t1\n1\v0\f", "0110"},
        CleaningCase{"double_blank", u"00001  00010", "0000100010"},
        CleaningCase{"only_junk", u"abc", ""},
        CleaningCase{"other_digits_and_signs", u"0123456789.,:-#+", "01"},
        CleaningCase{"upper_and_lower_case", u"AZaz0\u00C41\u00FF", "01"},
        CleaningCase{"already_clean", u"0110100", "0110100"},
        CleaningCase{"nul_bytes", std::u16string(u"0\0" u"1\0", 4), "01"},
        // Characters whose low byte or whose folded form is a digit.
        CleaningCase{"beyond_latin1", u"\u0130\u3030\u3031\u0130\u0131\uFF10\uFF111\u2070", "1"},
        CleaningCase{"surrogates", u"0\xD800\xDC30" u"1\xDFFF", "01"}),
    [](const testing::TestParamInfo<CleaningCase> &param) { return param.param.name; });
// clang-format on

TEST(Cleaning, AppendsSoPiecesCleanLikeTheWhole)
{
    // The digit already there must survive. The first piece adds 0 and the second adds 1, giving
    // "101"; U+3031 adds nothing.
    std::string digits = "1";
    appendBitDigits(std::string_view("x0 y"), digits);
    appendBitDigits(std::u16string_view(u"1\u3031"), digits);
    EXPECT_EQ(digits, "101");
}

TEST(Cleaning, HighBytesAreNotDigits)
{
    std::string raw;
    for (int byte = 0; byte < 256; ++byte)
        raw.push_back(static_cast<char>(byte));
    EXPECT_EQ(cleaned(std::string_view(raw)), "01");
}

} // namespace
} // namespace qex
