// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "rules/alphabet_coding.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace qex {
namespace {

// Every code of every alphabet, written out by hand from the references
// (ITU-T S.1 for ITA2, the US teletypewriter's figures as the Teletype
// manuals print them, Bacon's table): "letters|figures" for the telegraph
// alphabets, the letter or "-" for the others.
const std::map<Alphabet, std::map<std::string, std::string>> &expectedTables()
{
    // Built on the first call and shared by reference afterwards.
    static const std::map<Alphabet, std::map<std::string, std::string>> tables = [] {
        std::map<Alphabet, std::map<std::string, std::string>> t;
        // clang-format off
        t[Alphabet::Ita2] = {
            {"11000", "A|-"}, {"10011", "B|?"}, {"01110", "C|:"}, {"10010", "D|[WRU]"}, {"10000", "E|3"},
            {"10110", "F|¤"}, {"01011", "G|¤"}, {"00101", "H|¤"}, {"01100", "I|8"}, {"11010", "J|[BEL]"},
            {"11110", "K|("}, {"01001", "L|)"}, {"00111", "M|."}, {"00110", "N|,"}, {"00011", "O|9"},
            {"01101", "P|0"}, {"11101", "Q|1"}, {"01010", "R|4"}, {"10100", "S|'"}, {"00001", "T|5"},
            {"11100", "U|7"}, {"01111", "V|="}, {"11001", "W|2"}, {"10111", "X|/"}, {"10101", "Y|6"},
            {"10001", "Z|+"}, {"00010", "CR|CR"}, {"01000", "LF|LF"}, {"00100", "SP|SP"},
            {"11111", "LTRS|LTRS"}, {"11011", "FIGS|FIGS"}, {"00000", "NUL|NUL"}};
        // Starts as a full copy, so the ITA2 table must be filled first. The loop then overwrites
        // eight codes whose figures differ; their keys exist already, so the table stays at 32
        // entries.
        t[Alphabet::UsTty] = t[Alphabet::Ita2];
        for (const auto &[written, meaning] : std::map<std::string, std::string>{
                 {"10010", "D|$"}, {"10110", "F|!"}, {"01011", "G|&"}, {"00101", "H|#"}, {"11010", "J|'"},
                 {"10100", "S|[BEL]"}, {"01111", "V|;"}, {"10001", "Z|\""}})
            t[Alphabet::UsTty][written] = meaning;
        t[Alphabet::A0] = {
            {"00000", "A"}, {"00001", "B"}, {"00010", "C"}, {"00011", "D"}, {"00100", "E"}, {"00101", "F"},
            {"00110", "G"}, {"00111", "H"}, {"01000", "I"}, {"01001", "J"}, {"01010", "K"}, {"01011", "L"},
            {"01100", "M"}, {"01101", "N"}, {"01110", "O"}, {"01111", "P"}, {"10000", "Q"}, {"10001", "R"},
            {"10010", "S"}, {"10011", "T"}, {"10100", "U"}, {"10101", "V"}, {"10110", "W"}, {"10111", "X"},
            {"11000", "Y"}, {"11001", "Z"}, {"11010", "-"}, {"11011", "-"}, {"11100", "-"}, {"11101", "-"},
            {"11110", "-"}, {"11111", "-"}};
        // This table has no J and no V, so its codes fall behind those of A0: K is 9 instead of
        // 10, and W is 20 instead of 22. Its 24 letters leave eight codes without a symbol.
        t[Alphabet::Bacon24] = {
            {"00000", "A"}, {"00001", "B"}, {"00010", "C"}, {"00011", "D"}, {"00100", "E"}, {"00101", "F"},
            {"00110", "G"}, {"00111", "H"}, {"01000", "I"}, {"01001", "K"}, {"01010", "L"}, {"01011", "M"},
            {"01100", "N"}, {"01101", "O"}, {"01110", "P"}, {"01111", "Q"}, {"10000", "R"}, {"10001", "S"},
            {"10010", "T"}, {"10011", "U"}, {"10100", "W"}, {"10101", "X"}, {"10110", "Y"}, {"10111", "Z"},
            {"11000", "-"}, {"11001", "-"}, {"11010", "-"}, {"11011", "-"}, {"11100", "-"}, {"11101", "-"},
            {"11110", "-"}, {"11111", "-"}};
        // clang-format on
        return t;
    }();
    return tables;
}

// Renders a meaning in the notation of the expected tables, so that both sides compare as plain
// strings. Kinds without a case of their own are shown by their label.
std::string describe(const CodeMeaning &meaning)
{
    switch (meaning.kind) {
    case CodeKind::Letter:
    case CodeKind::Digit:
    case CodeKind::Sign:
    case CodeKind::Signal:
    case CodeKind::NationalUse: return std::string(meaning.text);
    case CodeKind::NoSymbol: return "-";
    default: return std::string(meaning.label);
    }
}

TEST(Alphabets, EveryCodeOfEveryAlphabetIsListedOnce)
{
    for (const auto &[alphabet, expected] : expectedTables()) {
        SCOPED_TRACE(nameOf(alphabet));
        // A group typed twice in a table would collapse into one map entry and leave fewer than
        // 32, so the size check catches it.
        ASSERT_EQ(expected.size(), SymbolCount); // each written group once
        for (const auto &[written, meaning] : expected) {
            SCOPED_TRACE(written);
            // Relies on each key being five binary digits; "11000" gives 24.
            const std::uint8_t code = *lookUpGroup(written);
            std::string found = describe(meaningOf(alphabet, Shift::Letters, code));
            // Only alphabets with shifts have a second half: "11000" is compared as "A|-" for
            // ITA2, but as plain "Y" for A0.
            if (hasShifts(alphabet))
                found += "|" + describe(meaningOf(alphabet, Shift::Figures, code));
            EXPECT_EQ(found, meaning);
        }
    }
    // Asked for in the figures shift and still expected to give the ordinary symbol, such as "A"
    // for code 1.
    for (std::uint8_t code = 0; code < SymbolCount; ++code) // qex's own, as its table says
        EXPECT_EQ(meaningOf(Alphabet::Qex, Shift::Figures, code).text, std::string(1, outputSymbolOf(code)));
    for (const Alphabet alphabet : Alphabets)
        EXPECT_EQ(alphabetNamed(nameOf(alphabet)), alphabet);
    EXPECT_EQ(alphabetNamed("ITA2"), std::nullopt);
}

TEST(Alphabets, TelegraphDecodingCarriesItsShiftAndMakesOneLineBreakOfCrLf)
{
    // LTRS H I FIGS 1 2 SP LTRS O K CR LF LF NUL A
    const std::vector<std::string> groups{"11111", "00101", "01100", "11011", "11101", "11001", "00100", "11111",
                                          "00011", "11110", "00010", "01000", "01000", "00000", "11000"};
    std::vector<std::uint8_t> codes;
    for (const std::string &group : groups)
        codes.push_back(*lookUpGroup(group));
    // 11101 reads as 1 and not as Q because the figures shift holds until the next LTRS. CR and
    // the first LF make one line break, the second LF makes the other, and NUL adds nothing.
    EXPECT_EQ(decodeInAlphabet(Alphabet::Ita2, codes), "HI12 OK\n\nA");

    AlphabetDecoder decoder(Alphabet::A0);
    std::string text;
    // In A0, 7 and 8 are H and I, while 30 and 26 stand for no letter: they leave the text alone
    // but are counted.
    decoder.take(std::vector<std::uint8_t>{7, 30, 8, 26}, text);
    EXPECT_EQ(text, "HI");
    EXPECT_EQ(decoder.codesWithoutSymbol(), 2U);
}

TEST(Alphabets, EveryAlphabetEncodesAndDecodesRoundTrip)
{
    // Umlauts, a sharp s, digits, signs and a line break in one text show what each alphabet
    // rewrites, keeps or drops.
    const std::string text = "Zwölf Boxkämpfer jagen Viktor quer über den großen Sylter Deich.\n"
                             "Bis 1984 (oder 85?): 3/4 + 2 = 5'";
    const std::map<Alphabet, std::string> expected{
        {Alphabet::Qex, ""},
        {Alphabet::Ita2, "ZWOELF BOXKAEMPFER JAGEN VIKTOR QUER UEBER DEN GROSSEN SYLTER DEICH.\n"
                         "BIS 1984 (ODER 85?): 3/4 + 2 = 5'"},
        {Alphabet::A0, "ZWOELFBOXKAEMPFERJAGENVIKTORQUERUEBERDENGROSSENSYLTERDEICHBISODER"},
        {Alphabet::Bacon24, "ZWOELFBOXKAEMPFERIAGENUIKTORQUERUEBERDENGROSSENSYLTERDEICHBISODER"},
    };
    for (const auto &[alphabet, decoded] : expected) {
        // The entry for Qex is only a placeholder. That alphabet has no digits, and the last check
        // of this test gives it a shorter text of its own.
        if (alphabet == Alphabet::Qex)
            continue;
        SCOPED_TRACE(nameOf(alphabet));
        const auto codes = encodeInAlphabet(alphabet, text);
        EXPECT_EQ(decodeInAlphabet(alphabet, codes), decoded);
    }
    const auto ita2 = encodeInAlphabet(Alphabet::Ita2, "A1 B");
    // The stream opens with LTRS, so a receiver needs no assumed shift. The space goes out as 4
    // while figures are still in force, and the return to letters waits until B needs it.
    EXPECT_EQ(ita2, (std::vector<std::uint8_t>{31, 24, 27, 29, 4, 31, 19})); // LTRS A FIGS 1 SP LTRS B
    // US figures: what ITA2 cannot say.
    EXPECT_EQ(decodeInAlphabet(Alphabet::UsTty, encodeInAlphabet(Alphabet::UsTty, "$5 & \"Hi!\"; #2")),
              "$5 & \"HI!\"; #2");
    // The dollar sign is a figure of the US table only. ITA2 has to refuse it, not drop it as A0
    // drops digits.
    EXPECT_THROW((void)encodeInAlphabet(Alphabet::Ita2, "$"), std::invalid_argument);
    EXPECT_EQ(decodeInAlphabet(Alphabet::Qex, encodeInAlphabet(Alphabet::Qex, "Gruß, Welt")), "GRUSS, WELT");
}

TEST(Alphabets, EncodingFaultsNameLineAndColumn)
{
    AlphabetEncoder encoder(Alphabet::Ita2);
    std::vector<std::uint8_t> codes;
    const auto fault = encoder.feed("AB\nCä€", codes);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->codePoint, U'€');
    EXPECT_EQ(fault->line, 2U);
    EXPECT_EQ(fault->column, 3U);
    AlphabetEncoder cut(Alphabet::A0);
    // The byte C3 opens a two-byte UTF-8 character. The next piece could still complete it, so
    // feed reports nothing and only finish can tell that the text was cut off.
    EXPECT_FALSE(cut.feed("A\xC3", codes));
    EXPECT_TRUE(cut.finish());
}

} // namespace
} // namespace qex
