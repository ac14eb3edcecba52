// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// The five-bit codes qex reads besides its own: the International Telegraph
// Alphabet No. 2 (ITU-T S.1) and the US teletypewriter's variant, both with a
// letters and a figures shift, letters numbered from A = 0, and Bacon's 24
// codes. Every table is kept here, as data; decoding, encoding, the tally and
// the reading engine all read them through `meaningOf`. qex's own alphabet
// stays in symbol_code_table.h, whose fast paths are unchanged.
//
// A code value is the written group read with its first digit highest, as
// everywhere in qex: ITA2's A, holes 1 and 2 punched, is "11000" = 24.
#pragma once

#include "rules/symbol_code_table.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qex {

enum class Alphabet : std::uint8_t { Qex, Ita2, UsTty, A0, Bacon24 };
inline constexpr std::array<Alphabet, 5> Alphabets{Alphabet::Qex, Alphabet::Ita2, Alphabet::UsTty, Alphabet::A0,
                                                   Alphabet::Bacon24};

// The names used on the command line and in JSON.
[[nodiscard]] constexpr std::string_view nameOf(Alphabet alphabet) noexcept
{
    constexpr std::array<std::string_view, Alphabets.size()> Names{"qex", "ita2", "us-tty", "a0", "bacon24"};
    return Names[static_cast<std::size_t>(alphabet)];
}

[[nodiscard]] constexpr std::optional<Alphabet> alphabetNamed(std::string_view name) noexcept
{
    for (const Alphabet alphabet : Alphabets) {
        if (nameOf(alphabet) == name)
            return alphabet;
    }
    return std::nullopt;
}

// What a code means in one shift of an alphabet.
enum class CodeKind : std::uint8_t {
    Letter,         // A to Z
    Digit,          // 0 to 9
    Sign,           // punctuation and other printable signs
    Blank,          // the space between words
    CarriageReturn, // a telegraph's line end: CR and LF
    LineFeed,
    LettersShift, // the shift codes of the telegraph alphabets
    FiguresShift,
    Null,        // the telegraph's blank tape
    Signal,      // bell, who-are-you: no text, an act of the machine
    NationalUse, // left by the standard to each country
    NoSymbol,    // a code the alphabet does not use
};

struct CodeMeaning {
    CodeKind kind;
    std::string_view text;  // what decoding writes (UTF-8); empty for codes without text
    std::string_view label; // the tally's name for it
};

enum class Shift : std::uint8_t { Letters, Figures };

// The decoded text of a figures code the standard leaves to national use,
// and of the two signals: in plain ASCII, which every font shows (Unicode's
// control pictures are missing from the window's). Documented in the
// command line's guide.
inline constexpr std::string_view NationalUseText = "¤";
inline constexpr std::string_view BellText = "[BEL]";
inline constexpr std::string_view WhoAreYouText = "[WRU]";

namespace alphabet_data {

// The telegraph alphabets, one row a code in order of code value: the
// letters shift, the figures of ITA2 (ITU-T S.1) and the US teletypewriter's.
struct TelegraphRow {
    std::string_view written;
    CodeMeaning letter;
    CodeMeaning ita2Figure;
    CodeMeaning usFigure;
};

inline constexpr CodeMeaning L(std::string_view letter) { return {CodeKind::Letter, letter, letter}; }
inline constexpr CodeMeaning D(std::string_view digit) { return {CodeKind::Digit, digit, digit}; }
inline constexpr CodeMeaning S(std::string_view sign) { return {CodeKind::Sign, sign, sign}; }
inline constexpr CodeMeaning Nul{CodeKind::Null, "", "NUL"};
inline constexpr CodeMeaning Sp{CodeKind::Blank, " ", "SP"};
inline constexpr CodeMeaning Cr{CodeKind::CarriageReturn, "\n", "CR"};
inline constexpr CodeMeaning Lf{CodeKind::LineFeed, "\n", "LF"};
inline constexpr CodeMeaning Ltrs{CodeKind::LettersShift, "", "LTRS"};
inline constexpr CodeMeaning Figs{CodeKind::FiguresShift, "", "FIGS"};
inline constexpr CodeMeaning Bell{CodeKind::Signal, BellText, "BEL"};
inline constexpr CodeMeaning Wru{CodeKind::Signal, WhoAreYouText, "WRU"};
inline constexpr CodeMeaning National{CodeKind::NationalUse, NationalUseText, "national"};

// clang-format off
inline constexpr std::array<TelegraphRow, SymbolCount> Telegraph{{
    {"00000", Nul,    Nul,      Nul},
    {"00001", L("T"), D("5"),   D("5")},
    {"00010", Cr,     Cr,       Cr},
    {"00011", L("O"), D("9"),   D("9")},
    {"00100", Sp,     Sp,       Sp},
    {"00101", L("H"), National, S("#")},
    {"00110", L("N"), S(","),   S(",")},
    {"00111", L("M"), S("."),   S(".")},
    {"01000", Lf,     Lf,       Lf},
    {"01001", L("L"), S(")"),   S(")")},
    {"01010", L("R"), D("4"),   D("4")},
    {"01011", L("G"), National, S("&")},
    {"01100", L("I"), D("8"),   D("8")},
    {"01101", L("P"), D("0"),   D("0")},
    {"01110", L("C"), S(":"),   S(":")},
    {"01111", L("V"), S("="),   S(";")},
    {"10000", L("E"), D("3"),   D("3")},
    {"10001", L("Z"), S("+"),   S("\"")},
    {"10010", L("D"), Wru,      S("$")},
    {"10011", L("B"), S("?"),   S("?")},
    {"10100", L("S"), S("'"),   Bell},
    {"10101", L("Y"), D("6"),   D("6")},
    {"10110", L("F"), National, S("!")},
    {"10111", L("X"), S("/"),   S("/")},
    {"11000", L("A"), S("-"),   S("-")},
    {"11001", L("W"), D("2"),   D("2")},
    {"11010", L("J"), Bell,     S("'")},
    {"11011", Figs,   Figs,     Figs},
    {"11100", L("U"), D("7"),   D("7")},
    {"11101", L("Q"), D("1"),   D("1")},
    {"11110", L("K"), S("("),   S("(")},
    {"11111", Ltrs,   Ltrs,     Ltrs},
}};
// clang-format on

inline constexpr std::string_view Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Bacon's 24 codes leave out J (written as I) and V (written as U).
inline constexpr std::string_view BaconLetters = "ABCDEFGHIKLMNOPQRSTUWXYZ";

[[nodiscard]] constexpr CodeMeaning qexMeaning(std::uint8_t code) noexcept
{
    const SymbolCode &row = SymbolCodeTable[code % SymbolCount];
    const char symbol = row.outputSymbol;
    const CodeKind kind = symbol == ' ' ? CodeKind::Blank : (symbol >= 'A' && symbol <= 'Z') ? CodeKind::Letter : CodeKind::Sign;
    return {kind, std::string_view(&row.outputSymbol, 1), row.gridLabel};
}

[[nodiscard]] constexpr CodeMeaning numberedMeaning(std::string_view letters, std::uint8_t code) noexcept
{
    if (code < letters.size())
        return L(letters.substr(code, 1));
    return {CodeKind::NoSymbol, "", "—"};
}

} // namespace alphabet_data

// What `code` (0 to 31) means in `alphabet` under `shift`; alphabets without
// shifts ignore it.
[[nodiscard]] constexpr CodeMeaning meaningOf(Alphabet alphabet, Shift shift, std::uint8_t code) noexcept
{
    using namespace alphabet_data;
    code %= SymbolCount;
    switch (alphabet) {
    case Alphabet::Qex: return qexMeaning(code);
    case Alphabet::Ita2:
    case Alphabet::UsTty: {
        const TelegraphRow &row = Telegraph[code];
        if (shift == Shift::Letters)
            return row.letter;
        return alphabet == Alphabet::Ita2 ? row.ita2Figure : row.usFigure;
    }
    case Alphabet::A0: return numberedMeaning(Letters, code);
    case Alphabet::Bacon24: return numberedMeaning(BaconLetters, code);
    }
    return {CodeKind::NoSymbol, "", ""};
}

[[nodiscard]] constexpr bool hasShifts(Alphabet alphabet) noexcept
{
    return alphabet == Alphabet::Ita2 || alphabet == Alphabet::UsTty;
}

// The shift in effect after `code` was read in `shift`.
[[nodiscard]] constexpr Shift shiftAfter(Alphabet alphabet, Shift shift, std::uint8_t code) noexcept
{
    if (!hasShifts(alphabet))
        return Shift::Letters;
    const CodeKind kind = meaningOf(alphabet, shift, code).kind;
    if (kind == CodeKind::LettersShift)
        return Shift::Letters;
    if (kind == CodeKind::FiguresShift)
        return Shift::Figures;
    return shift;
}

// Rows are kept in order of code value, so that a value indexes its row.
static_assert([] {
    for (std::size_t v = 0; v < SymbolCount; ++v) {
        if (lookUpGroup(alphabet_data::Telegraph[v].written) != v)
            return false;
    }
    return true;
}());

} // namespace qex
