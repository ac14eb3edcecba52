// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "testing/held_out_texts.h"
#include "reading/scan.h"
#include "rules/alphabet_coding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace qex {
namespace {

using namespace testing_support;

// Checks the scanner that ranks possible readings of a digit string by how much each resembles
// German or English. Most tests write known text as digits under a chosen reading, scan them and
// look at the front of the ranking, where the best candidate must stand. Others feed the same
// digits in pieces or mixed with other characters and use this helper to demand an identical
// ranking, with scores equal to the last bit, so scoring must not depend on how input is split.
// Random and too short input must not pass as text.
void expectSameRanking(const std::vector<ReadingScore> &got, const std::vector<ReadingScore> &expected)
{
    // Leaves the helper before the loop can index past the shorter vector; the calling test still
    // goes on.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].reading, expected[i].reading);
        EXPECT_EQ(got[i].score, expected[i].score);
        EXPECT_EQ(got[i].symbols, expected[i].symbols);
        EXPECT_EQ(got[i].text, expected[i].text);
    }
}

TEST(Scan, RanksTheTrueReadingFirstForGermanAndEnglish)
{
    const struct {
        std::string_view text;
        Language language;
    } cases[] = {{GermanText, Language::German},
                 {GermanText.substr(100, 30), Language::German},
                 {EnglishText, Language::English},
                 {EnglishText.substr(60, 30), Language::English}};
    for (const auto &c : cases) {
        for (const Reading reading : allReadings()) {
            SCOPED_TRACE(std::string(c.text.substr(0, 20)) + " " +
                         std::to_string(reading.offset * 4 + reading.transform()));
            const auto ranking = scanDigits(writtenUnder(c.text, reading, reading.offset));
            // Stops the test before front() and ranking[1] could touch missing entries.
            ASSERT_EQ(ranking.size(), ReadingCount * Alphabets.size());
            EXPECT_EQ(ranking.front().reading, reading);
            EXPECT_EQ(ranking.front().reading.alphabet, Alphabet::Qex);
            // The text kept is only a preview, while symbols counts the whole input. For the
            // 30-character excerpts substr clamps if the preview is longer.
            EXPECT_EQ(ranking.front().text, c.text.substr(0, Scanner::PreviewLength));
            EXPECT_EQ(ranking.front().symbols, c.text.size());
            EXPECT_TRUE(looksLikeText(ranking.front()));
            // The language is checked only for the full texts; the 30-character excerpts need only
            // give the right reading.
            if (c.text.size() > 100) {
                EXPECT_EQ(ranking.front().language, c.language);
            }
            // The runner-up must fail the test that the winner passes, so a threshold has to
            // separate the two.
            EXPECT_FALSE(looksLikeText(ranking[1]));
        }
    }
}

// Text written in each alphabet, under a reading of its own: the scan names
// the alphabet (or one that reads it the same) and the reading, and reads it.
TEST(Scan, FindsTheAlphabetAndTheReadingOfEachAlphabetsText)
{
    const std::string_view text = GermanText.substr(0, 200);
    const Reading readings[] = {{}, {2, true, false}, {4, false, true}, {1, true, true}};
    for (const Alphabet alphabet : Alphabets) {
        const std::vector<std::uint8_t> codes = encodeInAlphabet(alphabet, text);
        std::string symbols; // the codes as qex's own symbols, as writtenUnder takes them
        for (const std::uint8_t code : codes)
            symbols += outputSymbolOf(code);
        for (const Reading reading : readings) {
            SCOPED_TRACE(std::string(nameOf(alphabet)) + " " + std::to_string(reading.offset * 4 + reading.transform()));
            const auto ranking = scanDigits(writtenUnder(symbols, reading, reading.offset));
            // Offset and transform are compared singly because the readings above name no
            // alphabet, so comparing whole readings would mix in that field.
            EXPECT_EQ(ranking.front().reading.offset, reading.offset);
            EXPECT_EQ(ranking.front().reading.transform(), reading.transform());
            EXPECT_EQ(ranking.front().reading.alphabet == Alphabet::UsTty ? Alphabet::Ita2 : ranking.front().reading.alphabet,
                      alphabet == Alphabet::UsTty ? Alphabet::Ita2 : alphabet);
            // The expectation is what the alphabet gives back, not the original text, since some
            // alphabets drop or merge characters.
            const std::string decoded = decodeInAlphabet(alphabet, codes);
            EXPECT_EQ(ranking.front().text, decoded.substr(0, ranking.front().text.size()));
            EXPECT_TRUE(looksLikeText(ranking.front()));
        }
    }
    // Only the alphabets asked for.
    const Alphabet a0[] = {Alphabet::A0};
    // The digits hold text in qex's own alphabet, so with only a0 to choose from even the best
    // entry must be rejected.
    const auto limited = scanDigits(writtenUnder(GermanText, {}), a0);
    ASSERT_EQ(limited.size(), ReadingCount);
    EXPECT_EQ(limited.front().reading.alphabet, Alphabet::A0);
    EXPECT_FALSE(looksLikeText(limited.front()));
}

// The held-out texts round trip through every alphabet, up to what the
// alphabet cannot write: a0 and Bacon's code write letters alone, Bacon's I
// and U stand for J and V too.
TEST(Scan, EveryAlphabetWritesTheHeldOutTextsAndReadsThemBack)
{
    for (const std::string_view text : {GermanText, EnglishText}) {
        std::string letters;
        for (const char c : text) {
            if (c >= 'A' && c <= 'Z')
                letters += c;
        }
        // Copied once letters is complete, then merged: "JULI" becomes "IULI" and "VIER" becomes
        // "UIER".
        std::string bacon = letters;
        std::replace(bacon.begin(), bacon.end(), 'J', 'I');
        std::replace(bacon.begin(), bacon.end(), 'V', 'U');
        const std::pair<Alphabet, std::string> expected[] = {
            {Alphabet::Qex, std::string(text)},  {Alphabet::Ita2, std::string(text)},
            {Alphabet::UsTty, std::string(text)}, {Alphabet::A0, letters},
            {Alphabet::Bacon24, bacon}};
        for (const auto &[alphabet, decoded] : expected) {
            SCOPED_TRACE(nameOf(alphabet));
            EXPECT_EQ(decodeInAlphabet(alphabet, encodeInAlphabet(alphabet, text)), decoded);
        }
    }
}

TEST(Scan, RandomDigitsLookLikeNoText)
{
    for (const std::size_t length : {40UL, 120UL, 1000UL, 100000UL}) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(std::to_string(length) + " digits, seed " + std::to_string(seed));
            EXPECT_FALSE(looksLikeText(scanDigits(randomDigits(length, seed)).front()));
        }
    }
}

TEST(Scan, PiecesScoreLikeTheWhole)
{
    const std::string digits = writtenUnder(GermanText, {3, true, false}) + randomDigits(2000, 5);
    const auto whole = scanDigits(digits);
    // With groups of five digits, pieces of 1 and 4 never hold a whole group, and 6 and 1281 are
    // one more than a multiple of five, so the cut shifts through the group from piece to piece.
    // The scanner has to carry partial groups between calls.
    for (const std::size_t piece : {1UL, 4UL, 6UL, 1281UL}) {
        Scanner scanner;
        for (std::size_t at = 0; at < digits.size(); at += piece)
            scanner.feed(std::string_view(digits).substr(at, piece));
        expectSameRanking(scanner.ranking(), whole);
    }
}

TEST(Scan, RawBytesScoreLikeTheirDigits)
{
    const std::string digits = writtenUnder(GermanText, {1, false, true}) + randomDigits(3, 2);
    std::string raw;
    // Digit 0 becomes " \n", the digit, then "x"; digit 7 gets only the prefix and digit 11 only
    // the "x". Cleaning must drop all of these without disturbing the grouping.
    for (std::size_t i = 0; i < digits.size(); ++i)
        raw += std::string(i % 7 == 0 ? " \n" : "") + digits[i] + (i % 11 == 0 ? "x" : "");
    const auto fromDigits = scanDigits(digits);
    // The literals need the type of raw.size(), because a braced list in a range-for deduces a
    // single element type.
    for (const std::size_t piece : {1UL, 5UL, 33UL, raw.size()}) {
        SCOPED_TRACE(piece);
        Scanner scanner;
        for (std::size_t at = 0; at < raw.size(); at += piece)
            scanner.cleanAndFeed(std::string_view(raw).substr(at, piece));
        expectSameRanking(scanner.ranking(), fromDigits);
    }
}

TEST(Scan, ReadingsWithoutAGroupComeLast)
{
    // Four digits fill no group of five. Seven fill one at offsets 0 to 2 but none at 3 or 4, so
    // that ranking mixes readings with and without symbols.
    for (const std::string_view digits : {"", "0110", "0000101"}) {
        SCOPED_TRACE(std::string(digits));
        const auto ranking = scanDigits(digits);
        ASSERT_EQ(ranking.size(), ReadingCount * Alphabets.size());
        bool seenEmpty = false;
        for (const ReadingScore &s : ranking) {
            const bool empty = s.symbols == 0;
            // Once one reading without symbols has appeared, no later one may have any.
            EXPECT_FALSE(seenEmpty && !empty);
            seenEmpty = seenEmpty || empty;
            // Other alphabets can spend a symbol on a shift, which yields no character, so the
            // lengths need match only here.
            if (s.reading.alphabet == Alphabet::Qex) {
                EXPECT_EQ(s.text.size(), s.symbols);
            }
            if (empty) {
                // An average taken over zero symbols would be NaN and fail this comparison.
                EXPECT_EQ(s.score, 0.0);
            }
        }
        EXPECT_FALSE(looksLikeText(ranking.front()));
    }
}

} // namespace
} // namespace qex
