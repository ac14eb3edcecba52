// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "rules/group_decoder.h"

#include <algorithm>

namespace qex {

// Turns pieces of digits into symbols and counts, carrying an unfinished group from one feed to
// the next. A piece first tops up the carried group, then its own whole groups are decoded, and
// its last 0 to 4 digits are stored.
void GroupDecoder::feed(std::string_view digits, std::string &text)
{
    if (pendingLength_ > 0) {
        const std::size_t taken = std::min(GroupLength - pendingLength_, digits.size());
        std::copy_n(digits.begin(), taken, pending_.begin() + static_cast<std::ptrdiff_t>(pendingLength_));
        pendingLength_ += taken;
        digits.remove_prefix(taken);
        if (pendingLength_ < GroupLength)
            return;
        // Must be zero before the recursive call, which would otherwise find a full group waiting
        // and recurse without end.
        pendingLength_ = 0;
        feed(std::string_view(pending_.data(), GroupLength), text);
    }

    // Room for a symbol a group, given back after for groups that matched nothing.
    const std::size_t wholeGroups = digits.size() / GroupLength;
    const std::size_t start = text.size();
    text.resize(start + wholeGroups);
    char *out = text.data() + start;
    for (std::size_t g = 0; g < wholeGroups; ++g) {
        if (const auto value = lookUpGroup(std::string_view(digits.data() + g * GroupLength, GroupLength))) {
            *out++ = outputSymbolOf(*value);
            ++counts_[*value];
        }
    }
    // For "0000a00001" two places were reserved and one symbol written, so the text shrinks by
    // one.
    text.resize(static_cast<std::size_t>(out - text.data()));

    digits.remove_prefix(wholeGroups * GroupLength);
    std::copy(digits.begin(), digits.end(), pending_.begin());
    pendingLength_ = digits.size();
}

void GroupDecoder::addCounts(const SymbolCounts &decodedElsewhere) noexcept
{
    for (std::size_t value = 0; value < SymbolCount; ++value)
        counts_[value] += decodedElsewhere[value];
}

} // namespace qex
