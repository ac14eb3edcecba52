// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "fast/fast_path.h"

#include "fast/digit_chunks.h"

#include <cstring>

namespace qex {
namespace {

// Writes every byte and advances only past digits: no branch to mispredict on
// noisy input, and one pass over the text.
std::size_t copyDigits(const char *raw, std::size_t length, char *out)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < length; ++i) {
        out[kept] = raw[i];
        kept += isBitDigit(static_cast<unsigned char>(raw[i])) ? 1U : 0U;
    }
    return kept;
}

// The chunk path reads a group's digits first digit lowest, so it sees each
// code with its five bits reversed.
constexpr std::array<char, SymbolCount> SymbolsByReversedCode = [] {
    std::array<char, SymbolCount> symbols{};
    for (unsigned code = 0; code < SymbolCount; ++code) {
        unsigned reversed = 0;
        for (unsigned bit = 0; bit < GroupLength; ++bit)
            reversed |= ((code >> bit) & 1U) << (GroupLength - 1 - bit);
        symbols[reversed] = outputSymbolOf(static_cast<std::uint8_t>(code));
    }
    return symbols;
}();

// Counts decoded symbols after the fact, in four tallies so that a run of
// one symbol does not wait on its own count: measured faster than counting
// in the decoding loop, whose exit is hard to predict.
SymbolCounts countSymbols(std::string_view symbols)
{
    std::array<SymbolCounts, 4> tallies{};
    std::size_t i = 0;
    for (; i + 4 <= symbols.size(); i += 4) {
        for (std::size_t lane = 0; lane < 4; ++lane)
            ++tallies[lane][CodeValueOfByte[static_cast<unsigned char>(symbols[i + lane])]];
    }
    for (; i < symbols.size(); ++i)
        ++tallies[0][CodeValueOfByte[static_cast<unsigned char>(symbols[i])]];
    SymbolCounts counts{};
    for (const SymbolCounts &tally : tallies) {
        for (std::size_t value = 0; value < SymbolCount; ++value)
            counts[value] += tally[value];
    }
    return counts;
}

template <detail::PackedDigits (*Pack)(detail::DigitMasks)>
[[gnu::always_inline]] inline const char *decodeChunksPackedBy(const char *next, const char *end,
                                                               detail::ChunkDecoding &state)
{
    std::uint64_t bits = state.bits;
    unsigned bitCount = state.bitCount;
    char *out = state.out;
    for (; end - next >= static_cast<std::ptrdiff_t>(detail::ChunkBytes); next += detail::ChunkBytes) {
        const detail::PackedDigits packed = Pack(detail::digitMasks(next));
        bits |= std::uint64_t{packed.bits} << bitCount;
        bitCount += packed.count;
        while (bitCount >= GroupLength) {
            *out++ = SymbolsByReversedCode[bits & (SymbolCount - 1)];
            bits >>= GroupLength;
            bitCount -= static_cast<unsigned>(GroupLength);
        }
    }
    state = {bits, bitCount, out};
    return next;
}

#if defined(QEX_PEXT_PACKING)
[[gnu::target("bmi2,popcnt")]] const char *decodeChunksByPext(const char *next, const char *end,
                                                              detail::ChunkDecoding &state)
{
    return decodeChunksPackedBy<detail::packDigitsByPext>(next, end, state);
}
#endif

} // namespace

const char *detail::decodeChunks(const char *next, const char *end, ChunkDecoding &state,
                                 [[maybe_unused]] Packing packing)
{
#if defined(QEX_PEXT_PACKING)
    if (packing == Packing::Pext)
        return decodeChunksByPext(next, end, state);
#endif
    return decodeChunksPackedBy<detail::packDigits>(next, end, state);
}

namespace fast {

// Chunks without any digit are skipped and chunks of digits only are copied
// whole; a mixed chunk goes byte by byte.
void appendBitDigits(std::string_view raw, std::string &digits)
{
    const std::size_t start = digits.size();
    digits.resize(start + raw.size());
    char *const out = digits.data() + start;
    std::size_t kept = 0;
    std::size_t i = 0;
    if constexpr (detail::ChunksWork) {
        for (; i + detail::ChunkBytes <= raw.size(); i += detail::ChunkBytes) {
            const std::uint32_t digitMask = detail::digitMasks(raw.data() + i).digits;
            if (digitMask == 0xFFFFFFFFU) {
                std::memcpy(out + kept, raw.data() + i, detail::ChunkBytes);
                kept += detail::ChunkBytes;
            } else if (digitMask != 0) {
                kept += copyDigits(raw.data() + i, detail::ChunkBytes, out + kept);
            }
        }
    }
    kept += copyDigits(raw.data() + i, raw.size() - i, out + kept);
    digits.resize(start + kept);
}

void cleanAndFeed(GroupDecoder &decoder, std::string_view raw, std::string &text)
{
    // A group begun by feed() may hold bytes other than digits, so it is
    // finished the plain way; from then on the group lives in `bits`.
    std::size_t used = 0;
    for (; decoder.pendingDigits() > 0 && used < raw.size(); ++used) {
        if (isBitDigit(static_cast<unsigned char>(raw[used])))
            decoder.feed(raw.substr(used, 1), text);
    }
    raw.remove_prefix(used);
    if (raw.empty())
        return;

    const std::size_t start = text.size();
    text.resize(start + raw.size() / GroupLength);
    char *out = text.data() + start;
    // The digits in arrival order, the first in bit 0.
    std::uint64_t bits = 0;
    unsigned bitCount = 0;

    const char *next = raw.data();
    const char *const end = next + raw.size();
    if constexpr (detail::ChunksWork) {
        detail::ChunkDecoding state{bits, bitCount, out};
        const auto packing = detail::pextPackingIsFast() ? detail::Packing::Pext : detail::Packing::Table;
        next = detail::decodeChunks(next, end, state, packing);
        bits = state.bits;
        bitCount = state.bitCount;
        out = state.out;
    }
    for (; next != end; ++next) {
        if (isBitDigit(static_cast<unsigned char>(*next))) {
            bits |= std::uint64_t{static_cast<unsigned char>(*next) & 1U} << bitCount;
            if (++bitCount == GroupLength) {
                *out++ = SymbolsByReversedCode[bits];
                bits = 0;
                bitCount = 0;
            }
        }
    }

    text.resize(static_cast<std::size_t>(out - text.data()));
    decoder.addCounts(countSymbols(std::string_view(text).substr(start)));
    // The digits of the unfinished group wait in the decoder, as feed() leaves them.
    std::string rest;
    for (unsigned i = 0; i < bitCount; ++i)
        rest.push_back(((bits >> i) & 1U) != 0 ? '1' : '0');
    decoder.feed(rest, text);
}

} // namespace fast
} // namespace qex
