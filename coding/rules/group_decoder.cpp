#include "group_decoder.h"

#include <algorithm>

namespace qex {

void GroupDecoder::decodeGroup(std::string_view group, std::string &text)
{
    if (const auto value = lookUpGroup(group)) {
        text.push_back(outputSymbolOf(*value));
        ++counts_[*value];
    }
}

void GroupDecoder::feed(std::string_view digits, std::string &text)
{
    if (pendingLength_ > 0) {
        const std::size_t taken = std::min(GroupLength - pendingLength_, digits.size());
        std::copy_n(digits.begin(), taken, pending_.begin() + static_cast<std::ptrdiff_t>(pendingLength_));
        pendingLength_ += taken;
        digits.remove_prefix(taken);
        if (pendingLength_ < GroupLength)
            return;
        decodeGroup(std::string_view(pending_.data(), GroupLength), text);
        pendingLength_ = 0;
    }

    const std::size_t wholeGroups = digits.size() / GroupLength;
    text.reserve(text.size() + wholeGroups);
    for (std::size_t g = 0; g < wholeGroups; ++g)
        decodeGroup(digits.substr(g * GroupLength, GroupLength), text);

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
