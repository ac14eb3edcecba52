// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Which digits made which characters. In a text decoded from clean digits,
// character i is group i, made of digits 5i to 5i + 4; digits after the last
// whole group made nothing. The window links its two text fields by this.
#pragma once

#include "rules/symbol_code_table.h"

#include <algorithm>
#include <cstddef>

namespace qex {

// A range [begin, end) of characters or digits.
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;

    [[nodiscard]] constexpr bool empty() const noexcept { return begin >= end; }
    friend constexpr bool operator==(const Span &, const Span &) = default;
};

// What a selection of [anchor, position) in a text of `length` stands for: the
// selected characters, or, where nothing is selected, the one after the
// cursor (the last one at the very end).
[[nodiscard]] constexpr Span spanOfSelection(std::size_t anchor, std::size_t position, std::size_t length) noexcept
{
    Span span{std::min(anchor, position), std::min(std::max(anchor, position), length)};
    if (span.begin >= span.end && length > 0) {
        span.begin = std::min(span.begin, length - 1);
        span.end = span.begin + 1;
    }
    return span;
}

// The digits that made the characters in `characters`, of `groupCount` decoded.
[[nodiscard]] constexpr Span digitsOfCharacters(Span characters, std::size_t groupCount) noexcept
{
    const std::size_t begin = std::min(characters.begin, groupCount);
    const std::size_t end = std::clamp(characters.end, begin, groupCount);
    return {begin * GroupLength, end * GroupLength};
}

// The characters that the digits in `digits` helped make, of `groupCount`
// decoded: every group that one of the digits belongs to.
[[nodiscard]] constexpr Span charactersOfDigits(Span digits, std::size_t groupCount) noexcept
{
    if (digits.empty())
        return {};
    const std::size_t begin = std::min(digits.begin / GroupLength, groupCount);
    const std::size_t end = std::min((digits.end + GroupLength - 1) / GroupLength, groupCount);
    return {begin, std::max(begin, end)};
}

} // namespace qex
