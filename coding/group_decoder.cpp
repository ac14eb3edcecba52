#include "group_decoder.h"

#include "bit_digit_words.h"
#include "cleaning.h"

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

void GroupDecoder::cleanAndFeed(std::string_view raw, std::string &text)
{
    // A group begun by feed() may hold bytes other than digits, so it is
    // finished the plain way; from then on the group lives in `bits`.
    std::size_t used = 0;
    for (; pendingLength_ > 0 && used < raw.size(); ++used) {
        if (isBitDigit(static_cast<unsigned char>(raw[used])))
            feed(raw.substr(used, 1), text);
    }
    raw.remove_prefix(used);
    if (raw.empty())
        return;

    const std::size_t start = text.size();
    text.resize(start + raw.size() / GroupLength);
    char *out = text.data() + start;
    SymbolCounts counts = counts_; // a local copy that `out` cannot alias
    std::uint32_t bits = 0;
    unsigned bitCount = 0;
    const auto emitGroups = [&] {
        while (bitCount >= GroupLength) {
            bitCount -= static_cast<unsigned>(GroupLength);
            const unsigned value = (bits >> bitCount) & (SymbolCount - 1);
            *out++ = OutputSymbols[value];
            ++counts[value];
        }
    };

    const char *next = raw.data();
    const char *const end = next + raw.size();
    if constexpr (detail::WordsAreLittleEndian) {
        for (; end - next >= static_cast<std::ptrdiff_t>(detail::WordBytes); next += detail::WordBytes) {
            const detail::DigitWord word = detail::digitWord(detail::loadWord(next));
            const unsigned high = detail::PackedNibbles[(word.digits & 0xF0U) | (word.values >> 4U)];
            const unsigned low = detail::PackedNibbles[((word.digits & 0x0FU) << 4U) | (word.values & 0x0FU)];
            const unsigned lowCount = low >> 4U;
            bits = (bits << ((high >> 4U) + lowCount)) | ((high & 0x0FU) << lowCount) | (low & 0x0FU);
            bitCount += (high >> 4U) + lowCount;
            emitGroups();
        }
    }
    for (; next != end; ++next) {
        if (isBitDigit(static_cast<unsigned char>(*next))) {
            bits = (bits << 1U) | (static_cast<unsigned>(*next) & 1U);
            ++bitCount;
            emitGroups();
        }
    }

    const auto decoded = static_cast<std::size_t>(out - (text.data() + start));
    text.resize(start + decoded);
    groupCount_ += decoded;
    counts_ = counts;
    for (unsigned i = 0; i < bitCount; ++i)
        pending_[i] = ((bits >> (bitCount - 1 - i)) & 1U) != 0 ? '1' : '0';
    pendingLength_ = bitCount;
}

} // namespace qex
