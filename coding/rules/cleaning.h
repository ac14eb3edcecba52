// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Cleaning keeps the digits "0" and "1" of a raw text and drops everything
// else: blanks, line breaks, letters, other digits, signs, and any character
// outside Latin-1. It has no state, so a text may be cleaned in pieces.
#pragma once

#include "rules/symbol_code_table.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace qex {

// Appends the bit digits of `raw` to `digits`. Whole code units are compared,
// so no character beyond Latin-1 can pass for a digit.
template <typename Unit>
void appendBitDigits(std::basic_string_view<Unit> raw, std::string &digits)
{
    // Every unit is written and only digits are kept: no branch to
    // mispredict on noisy input.
    std::size_t kept = digits.size();
    digits.resize(kept + raw.size());
    for (const Unit unit : raw) {
        digits[kept] = static_cast<char>(unit);
        kept += isBitDigit(static_cast<char32_t>(unit)) ? 1U : 0U;
    }
    digits.resize(kept);
}

} // namespace qex
