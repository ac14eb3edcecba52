// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Well-formed UTF-8 by the table of valid byte sequences: every boundary of
// each range, one byte inside and one byte outside.
#include "rules/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace qex {
namespace {

using namespace std::string_literals;

constexpr char32_t Invalid = 0xFFFFFFFF;
constexpr char32_t CutOff = 0xFFFFFFFE;

// What the byte-by-byte decoder makes of a whole sequence.
char32_t decodedByBytes(std::string_view bytes)
{
    Utf8Decoder decoder;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        switch (decoder.take(static_cast<unsigned char>(bytes[i]))) {
        case Utf8Decoder::Step::Invalid: return Invalid;
        case Utf8Decoder::Step::Complete: return i + 1 == bytes.size() ? decoder.character() : Invalid;
        case Utf8Decoder::Step::Incomplete: break;
        }
    }
    return decoder.insideCharacter() ? CutOff : Invalid;
}

TEST(Utf8, AcceptsExactlyTheWellFormedSequences)
{
    const struct {
        std::string bytes;
        char32_t expected;
    } cases[] = {
        {"\0"s, 0},
        {"A", U'A'},
        {"\x7F", 0x7F},
        {"\xC2\x80", 0x80},
        {"\xC3\x84", U'Ä'},
        {"\xDF\xBF", 0x7FF},
        {"\xE0\xA0\x80", 0x800},
        {"\xE1\xBA\x9E", U'ẞ'},
        {"\xED\x9F\xBF", 0xD7FF},
        {"\xEE\x80\x80", 0xE000},
        {"\xEF\xBF\xBF", 0xFFFF},
        {"\xF0\x90\x80\x80", 0x10000},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF},
        {"\x80", Invalid},             // a continuation byte alone
        {"\xC0\xB0", Invalid},         // overlong "0"
        {"\xC1\xBF", Invalid},         // overlong
        {"\xE0\x9F\xBF", Invalid},     // overlong
        {"\xED\xA0\x80", Invalid},     // a surrogate
        {"\xF0\x8F\xBF\xBF", Invalid}, // overlong
        {"\xF4\x90\x80\x80", Invalid}, // beyond U+10FFFF
        {"\xF5\x80\x80\x80", Invalid},
        {"\xFE", Invalid},
        {"\xFF", Invalid},
        {"\xC3\x41", Invalid}, // a lead byte without its continuation
        {"\xC3", CutOff},
        {"\xE2\x82", CutOff},
        {"\xF0\x9F\x98", CutOff},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        EXPECT_EQ(decodedByBytes(c.bytes), c.expected);

        const Utf8Character at = utf8CharacterAt("x" + c.bytes + "x", 1);
        const bool wellFormed = c.expected != Invalid && c.expected != CutOff;
        EXPECT_EQ(at.length, wellFormed ? c.bytes.size() : 0U);
        if (wellFormed) {
            EXPECT_EQ(at.codePoint, c.expected);
            std::string written;
            appendUtf8(c.expected, written);
            EXPECT_EQ(written, c.bytes);
        }
    }
}

TEST(Utf8, StartsAfreshAfterAFault)
{
    Utf8Decoder decoder;
    EXPECT_EQ(decoder.take(0xE2), Utf8Decoder::Step::Incomplete);
    EXPECT_EQ(decoder.take('A'), Utf8Decoder::Step::Invalid);
    EXPECT_FALSE(decoder.insideCharacter());
    EXPECT_EQ(decoder.take(0xC3), Utf8Decoder::Step::Incomplete);
    EXPECT_EQ(decoder.take(0xBC), Utf8Decoder::Step::Complete);
    EXPECT_EQ(decoder.character(), U'ü');
}

} // namespace
} // namespace qex
