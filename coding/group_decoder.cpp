#include "group_decoder.h"

#include <algorithm>

namespace qex {
namespace {

constexpr std::uint8_t NotADigit = 0x80;

// Bit value of each byte, or NotADigit: one look-up per digit and a single
// test per group.
constexpr std::array<std::uint8_t, 256> BitValues = [] {
    std::array<std::uint8_t, 256> values{};
    values.fill(NotADigit);
    values['0'] = 0;
    values['1'] = 1;
    return values;
}();

constexpr std::array<char, SymbolCount> OutputSymbols = [] {
    std::array<char, SymbolCount> symbols{};
    for (const SymbolCode &row : SymbolCodeTable)
        symbols[row.value] = row.outputSymbol;
    return symbols;
}();

std::uint8_t bitValue(char c) noexcept
{
    return BitValues[static_cast<unsigned char>(c)];
}

} // namespace

void GroupDecoder::decodeGroup(const char *group, std::string &text)
{
    unsigned value = 0;
    unsigned flags = 0;
    for (std::size_t i = 0; i < GroupLength; ++i) {
        const unsigned bit = bitValue(group[i]);
        flags |= bit;
        value = (value << 1U) | (bit & 1U);
    }
    ++groupCount_;
    if ((flags & NotADigit) != 0)
        return;
    text.push_back(OutputSymbols[value]);
    ++counts_[value];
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
        decodeGroup(pending_.data(), text);
        pendingLength_ = 0;
    }

    const std::size_t wholeGroups = digits.size() / GroupLength;
    text.reserve(text.size() + wholeGroups);
    const char *group = digits.data();
    for (std::size_t g = 0; g < wholeGroups; ++g, group += GroupLength)
        decodeGroup(group, text);

    digits.remove_prefix(wholeGroups * GroupLength);
    std::copy(digits.begin(), digits.end(), pending_.begin());
    pendingLength_ = digits.size();
}

} // namespace qex
