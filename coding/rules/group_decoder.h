// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Decoding cuts a run of digits into groups of five, turns each group into its
// symbol and counts the symbols. The decoder keeps the digits of an unfinished
// group until the next piece arrives, so a stream can be fed in any split.
#pragma once

#include "rules/symbol_code_table.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qex {

// How often each code value was decoded, indexed by code value.
using SymbolCounts = std::array<std::uint64_t, SymbolCount>;

class GroupDecoder {
public:
    // Decodes every group that `digits` completes and appends its symbol to
    // `text`. A group that matches no code adds nothing and counts nowhere.
    void feed(std::string_view digits, std::string &text);

    // For a decoder that decodes whole groups its own faster way (coding/fast)
    // and leaves the counting of them to this one.
    void addCounts(const SymbolCounts &decodedElsewhere) noexcept;

    [[nodiscard]] const SymbolCounts &counts() const noexcept { return counts_; }
    // Digits waiting for the rest of their group: 0 to 4.
    [[nodiscard]] std::size_t pendingDigits() const noexcept { return pendingLength_; }

private:
    SymbolCounts counts_{};
    std::array<char, GroupLength> pending_{};
    std::size_t pendingLength_ = 0;
};

} // namespace qex
