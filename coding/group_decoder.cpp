/*
 * Turns digits into symbols, five to a group, by two routes that must agree. feed takes its input
 * as it stands and decodes group by group, first digit most significant; a group holding any other
 * byte yields no symbol. cleanAndFeed takes raw text, drops everything but digits, packs them
 * first digit lowest and decodes through tables for reversed codes. Both keep an unfinished group
 * in pending_ and pendingLength_ and add to the same counts, so calls to them can be mixed on one
 * stream.
 */
#include "group_decoder.h"

#include "digit_chunks.h"
#include "cleaning.h"

#include <algorithm>

namespace qex {
namespace {

// Bit 7 lies clear of the values 0 and 1, so it survives when the look-ups of a group are ORed
// together.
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

// Indexed by code value, so the order of the rows in SymbolCodeTable does not matter.
constexpr std::array<char, SymbolCount> OutputSymbols = [] {
    std::array<char, SymbolCount> symbols{};
    for (const SymbolCode &row : SymbolCodeTable)
        symbols[row.value] = row.outputSymbol;
    return symbols;
}();

// cleanAndFeed reads a group's digits first digit lowest, so it sees each
// code with its five bits reversed.
constexpr std::array<std::uint8_t, SymbolCount> ReversedCodes = [] {
    std::array<std::uint8_t, SymbolCount> reversed{};
    for (unsigned code = 0; code < SymbolCount; ++code) {
        unsigned bits = 0;
        for (unsigned bit = 0; bit < GroupLength; ++bit)
            bits |= ((code >> bit) & 1U) << (GroupLength - 1 - bit);
        reversed[code] = static_cast<std::uint8_t>(bits);
    }
    return reversed;
}();

// Reversing five bits twice gives the code back, so ReversedCodes also leads from reversed to
// plain. The digits 01100 arrive as bits 1 and 2, index 6; ReversedCodes[6] is 12, the plain value
// of 01100.
constexpr std::array<char, SymbolCount> SymbolsByReversedCode = [] {
    std::array<char, SymbolCount> symbols{};
    for (unsigned reversed = 0; reversed < SymbolCount; ++reversed)
        symbols[reversed] = OutputSymbols[ReversedCodes[reversed]];
    return symbols;
}();

// Bytes that are no output symbol map to 0 and would be counted as that value, so only decoded
// text may be looked up here.
constexpr std::array<std::uint8_t, 256> CodeValueOfSymbol = [] {
    std::array<std::uint8_t, 256> values{};
    for (const SymbolCode &row : SymbolCodeTable)
        values[static_cast<unsigned char>(row.outputSymbol)] = row.value;
    return values;
}();

// Counts decoded symbols after the fact, in four tallies so that a run of
// one symbol does not wait on its own count.
void countSymbols(std::string_view symbols, SymbolCounts &counts)
{
    std::array<SymbolCounts, 4> tallies{};
    std::size_t i = 0;
    for (; i + 4 <= symbols.size(); i += 4) {
        for (std::size_t lane = 0; lane < 4; ++lane)
            ++tallies[lane][CodeValueOfSymbol[static_cast<unsigned char>(symbols[i + lane])]];
    }
    for (; i < symbols.size(); ++i)
        ++tallies[0][CodeValueOfSymbol[static_cast<unsigned char>(symbols[i])]];
    // Adds to what `counts` already holds, so totals carry on from call to call.
    for (const SymbolCounts &tally : tallies) {
        for (std::size_t value = 0; value < SymbolCount; ++value)
            counts[value] += tally[value];
    }
}

// The cast matters where char is signed: a byte above 0x7F would otherwise be a negative index.
std::uint8_t bitValue(char c) noexcept
{
    return BitValues[static_cast<unsigned char>(c)];
}

// Expects fewer than five digits waiting in `state` and no bits set above them, and leaves it the
// same way. Inlining is forced so that the Pext form is compiled inside decodeChunksByPext, under
// the target that packDigitsByPext needs.
template <detail::PackedDigits (*Pack)(detail::DigitMasks)>
[[gnu::always_inline]] inline const char *decodeChunksPackedBy(const char *next, const char *end,
                                                               detail::ChunkDecoding &state)
{
    std::uint64_t bits = state.bits;
    unsigned bitCount = state.bitCount;
    char *out = state.out;
    for (; end - next >= static_cast<std::ptrdiff_t>(detail::ChunkBytes); next += detail::ChunkBytes) {
        const detail::PackedDigits packed = Pack(detail::digitMasks(next));
        // Widened before the shift, or the last digits of a full chunk would be lost: up to 4
        // waiting and 32 new digits take 36 bits.
        bits |= std::uint64_t{packed.bits} << bitCount;
        bitCount += packed.count;
        // The lowest five bits are the oldest group. 36 digits give seven symbols and leave one
        // digit for the next chunk.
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
// May run only on a processor with BMI2 and POPCNT; the caller chooses it through Packing.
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

void GroupDecoder::decodeGroup(const char *group, std::string &text)
{
    unsigned value = 0;
    unsigned flags = 0;
    for (std::size_t i = 0; i < GroupLength; ++i) {
        const unsigned bit = bitValue(group[i]);
        flags |= bit;
        // For 01100 the value grows 0, 1, 3, 6, 12. The mask keeps the NotADigit flag out of it.
        value = (value << 1U) | (bit & 1U);
    }
    // Junk groups are counted here too, though they add no symbol.
    ++groupCount_;
    if ((flags & NotADigit) != 0)
        return;
    text.push_back(OutputSymbols[value]);
    ++counts_[value];
}

void GroupDecoder::feed(std::string_view digits, std::string &text)
{
    if (pendingLength_ > 0) {
        // With three bytes pending and four arriving, two complete the group and the other two go
        // on to the code below.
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

    // At most four bytes are left, and pending_ is free by now, so they go in from its start.
    digits.remove_prefix(wholeGroups * GroupLength);
    std::copy(digits.begin(), digits.end(), pending_.begin());
    pendingLength_ = digits.size();
}

void GroupDecoder::cleanAndFeed(std::string_view raw, std::string &text)
{
    // A group begun by feed() may hold bytes other than digits, so it is
    // finished the plain way; from then on the group lives in `bits`.
    std::size_t used = 0;
    // Feeding single digits stops the loop right where the group closes, so the rest of `raw`
    // starts on a group boundary.
    for (; pendingLength_ > 0 && used < raw.size(); ++used) {
        if (isBitDigit(static_cast<unsigned char>(raw[used])))
            feed(raw.substr(used, 1), text);
    }
    raw.remove_prefix(used);
    if (raw.empty())
        return;

    const std::size_t start = text.size();
    // Room for the case that every byte is a digit; the excess is cut off below. `out` is taken
    // only afterwards, since resizing can move the buffer.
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
    // Handles the tail too short for a chunk, or the whole text where chunks do not work.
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

    const auto decoded = static_cast<std::size_t>(out - (text.data() + start));
    text.resize(start + decoded);
    // Only digits reach this route, so each group gave a symbol and the two numbers are equal.
    groupCount_ += decoded;
    // Counted apart from decoding: measured faster than counting in the
    // decoding loop, whose exit is hard to predict.
    countSymbols(std::string_view(text).substr(start), counts_);
    // Turns the leftover bits back into characters, oldest first, because feed and decodeGroup
    // expect bytes in pending_.
    for (unsigned i = 0; i < bitCount; ++i)
        pending_[i] = ((bits >> i) & 1U) != 0 ? '1' : '0';
    pendingLength_ = bitCount;
}

} // namespace qex
