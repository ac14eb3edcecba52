// Cleaning keeps the digits "0" and "1" of a raw text and drops everything
// else: blanks, line breaks, letters, other digits, signs, and any character
// outside Latin-1. It has no state, so a text may be cleaned in pieces.
#pragma once

#include <string>
#include <string_view>

namespace qex {

[[nodiscard]] constexpr bool isBitDigit(char32_t c) noexcept
{
    return c == U'0' || c == U'1';
}

// Appends the bit digits of `raw` to `digits`. The UTF-16 form compares whole
// code units, so no character beyond Latin-1 can pass for a digit.
void appendBitDigits(std::string_view raw, std::string &digits);
void appendBitDigits(std::u16string_view raw, std::string &digits);

} // namespace qex
