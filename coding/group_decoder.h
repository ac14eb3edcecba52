// Decoding cuts a run of digits into groups of five, turns each group into its
// symbol and counts the symbols. The decoder keeps the digits of an unfinished
// group until the next piece arrives, so a stream can be fed in any split.
#pragma once

#include "symbol_code_table.h"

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

    // The same as cleaning `raw` with appendBitDigits and feeding the result,
    // without holding the digits: the fast path for large streams.
    void cleanAndFeed(std::string_view raw, std::string &text);

    [[nodiscard]] const SymbolCounts &counts() const noexcept { return counts_; }
    // Digits waiting for the rest of their group: 0 to 4.
    [[nodiscard]] std::size_t pendingDigits() const noexcept { return pendingLength_; }
    // Whole groups seen so far, matched or not.
    [[nodiscard]] std::uint64_t groupCount() const noexcept { return groupCount_; }

private:
    void decodeGroup(const char *group, std::string &text);

    SymbolCounts counts_{};
    std::array<char, GroupLength> pending_{};
    std::size_t pendingLength_ = 0;
    std::uint64_t groupCount_ = 0;
};

} // namespace qex
