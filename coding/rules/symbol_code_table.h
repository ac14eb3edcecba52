// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// The fixed mapping between the 32 five-bit codes and the symbols of the
// reduced alphabet, with its look-ups in each direction. Decoding, encoding,
// the fast path and the window's coding table all read it from here, and
// every faster table elsewhere is derived from it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace qex {

inline constexpr std::size_t SymbolCount = 32;
inline constexpr std::size_t GroupLength = 5;

struct SymbolCode {
    std::uint8_t value;        // 0 to 31
    std::string_view codeText; // five binary digits, most significant first
    char outputSymbol;         // what decoding appends to the text
    std::string_view gridLabel;
};

// clang-format off
inline constexpr std::array<SymbolCode, SymbolCount> SymbolCodeTable{{
    {0, "00000", ' ', "SPACE"},
    {1, "00001", 'A', "A"},
    {2, "00010", 'B', "B"},
    {3, "00011", 'C', "C"},
    {4, "00100", 'D', "D"},
    {5, "00101", 'E', "E"},
    {6, "00110", 'F', "F"},
    {7, "00111", 'G', "G"},
    {8, "01000", 'H', "H"},
    {9, "01001", 'I', "I"},
    {10, "01010", 'J', "J"},
    {11, "01011", 'K', "K"},
    {12, "01100", 'L', "L"},
    {13, "01101", 'M', "M"},
    {14, "01110", 'N', "N"},
    {15, "01111", 'O', "O"},
    {16, "10000", 'P', "P"},
    {17, "10001", 'Q', "Q"},
    {18, "10010", 'R', "R"},
    {19, "10011", 'S', "S"},
    {20, "10100", 'T', "T"},
    {21, "10101", 'U', "U"},
    {22, "10110", 'V', "V"},
    {23, "10111", 'W', "W"},
    {24, "11000", 'X', "X"},
    {25, "11001", 'Y', "Y"},
    {26, "11010", 'Z', "Z"},
    {27, "11011", '.', "."},
    {28, "11100", ',', ","},
    {29, "11101", ':', ":"},
    {30, "11110", '-', "-"},
    {31, "11111", '#', "#"},
}};
// clang-format on

// The two digits a code text is written in. Cleaning keeps these and drops
// every other character.
[[nodiscard]] constexpr bool isBitDigit(char32_t c) noexcept
{
    return c == U'0' || c == U'1';
}

// The code value whose code text equals `group` exactly: a string of other
// than five characters, or one holding anything but "0" and "1", has none.
[[nodiscard]] constexpr std::optional<std::uint8_t> lookUpGroup(std::string_view group) noexcept
{
    if (group.size() != GroupLength)
        return std::nullopt;
    unsigned value = 0;
    unsigned strangers = 0;
    // Unrolled, the five digits cost no loop: the window decodes by this.
#pragma GCC unroll 5
    for (std::size_t i = 0; i < GroupLength; ++i) {
        const auto digit = static_cast<unsigned char>(group[i]);
        strangers |= isBitDigit(digit) ? 0U : 1U;
        value = (value << 1U) | (digit & 1U); // "1" is odd, "0" even
    }
    if (strangers != 0)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

// The symbol that decoding appends for a code value (0 to 31).
[[nodiscard]] constexpr char outputSymbolOf(std::uint8_t value) noexcept
{
    return SymbolCodeTable[value % SymbolCount].outputSymbol;
}

// The code value whose output symbol is `symbol`, if the alphabet holds it.
[[nodiscard]] constexpr std::optional<std::uint8_t> codeValueOf(char symbol) noexcept
{
    for (const SymbolCode &row : SymbolCodeTable) {
        if (row.outputSymbol == symbol)
            return row.value;
    }
    return std::nullopt;
}

// codeValueOf for every byte, for loops over many symbols; a byte outside
// the alphabet gives 0.
inline constexpr std::array<std::uint8_t, 256> CodeValueOfByte = [] {
    std::array<std::uint8_t, 256> values{};
    for (unsigned byte = 0; byte < values.size(); ++byte)
        values[byte] = codeValueOf(static_cast<char>(byte)).value_or(0);
    return values;
}();

// Whether `alphabet` holds the output symbols in order of their code value:
// tables indexed by code value that were made elsewhere check by this.
[[nodiscard]] constexpr bool isCodeTableAlphabet(std::string_view alphabet) noexcept
{
    if (alphabet.size() != SymbolCount)
        return false;
    for (std::size_t v = 0; v < SymbolCount; ++v) {
        if (alphabet[v] != SymbolCodeTable[v].outputSymbol)
            return false;
    }
    return true;
}

// Rows are kept in order of their code value, so that a value indexes its row.
static_assert([] {
    for (std::size_t v = 0; v < SymbolCount; ++v) {
        if (SymbolCodeTable[v].value != v || lookUpGroup(SymbolCodeTable[v].codeText) != v)
            return false;
    }
    return true;
}());

} // namespace qex
