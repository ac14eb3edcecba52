// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// The chunk-at-a-time paths of cleaning and decoding against the plain ones,
// on bytes chosen to sit one bit away from "0" and "1".
#include "rules/cleaning.h"
#include "fast/digit_chunks.h"
#include "fast/fast_path.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>
#include <string>

namespace qex {
namespace {

// Four of the sixteen bytes are digits. Others differ from one by a single bit: "p" is "0" with
// bit 6 flipped, \xB1 is "1" with bit 7 flipped, so a mask that ignored one bit would let them
// through.
constexpr std::string_view NearDigits = "0101 \n\t/2pq\x10\x11\xB0\xB1\xFF";

std::string randomText(std::mt19937 &random, std::size_t length)
{
    // The bounds are inclusive, hence the minus one.
    std::uniform_int_distribution<std::size_t> pick(0, NearDigits.size() - 1);
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text.push_back(NearDigits[pick(random)]);
    return text;
}

// The UTF-16 form cleans one unit at a time and serves as the reference.
std::string cleanedByUnit(std::string_view raw)
{
    std::u16string units;
    // Going through unsigned char keeps byte \xB1 as unit 0x00B1; where char is signed, a direct
    // cast would sign-extend it to 0xFFB1.
    for (const char byte : raw)
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(byte)));
    std::string digits;
    appendBitDigits(std::u16string_view(units), digits);
    return digits;
}

using MaskFunction = detail::DigitMasks (*)(const char *);

// Every way of making the masks that this machine can run.
std::vector<std::pair<const char *, MaskFunction>> maskFunctions()
{
    std::vector<std::pair<const char *, MaskFunction>> functions;
    // digitMasks prefers SSE2 where it exists, so on such machines the word version is reached
    // only by being listed here.
    if (detail::WordsWork)
        functions.emplace_back("words", &detail::digitMasksByWords);
#if defined(__SSE2__)
    functions.emplace_back("sse2", &detail::digitMasksBySse2);
#endif
    return functions;
}

// Tries all 256 byte values at all 32 positions, because the word version adds and multiplies
// across bytes and a stray carry would show up in a neighbour's bit.
TEST(DigitMasks, MarkExactlyTheDigitsAtEveryPosition)
{
    for (const auto &[name, masksOf] : maskFunctions()) {
        SCOPED_TRACE(name);
        for (unsigned byte = 0; byte < 256; ++byte) {
            for (unsigned position = 0; position < detail::ChunkBytes; ++position) {
                // "x" is no digit, so the byte under test is the only one that may set a bit in
                // the digit mask.
                std::string chunk(detail::ChunkBytes, 'x');
                chunk[position] = static_cast<char>(byte);
                const detail::DigitMasks masks = masksOf(chunk.data());
                const std::uint32_t bit = 1U << position;
                ASSERT_EQ(masks.digits, isBitDigit(byte) ? bit : 0U) << byte << ' ' << position;
                // For other bytes the value bit has no meaning, so it is not compared.
                if (isBitDigit(byte)) {
                    ASSERT_EQ((masks.values & bit) != 0, byte == '1') << position;
                }
            }
        }
    }
}

// The reference for packing: walks the mask from bit 0 up and gives each marked digit the next
// free bit. Digits 1011 with values 1001 mark positions 0, 1 and 3, holding 1, 0 and 1, which pack
// to binary 101 with a count of 3.
detail::PackedDigits packedBitByBit(detail::DigitMasks masks)
{
    detail::PackedDigits packed{0, 0};
    for (unsigned position = 0; position < 32; ++position) {
        if (((masks.digits >> position) & 1U) != 0)
            packed.bits |= ((masks.values >> position) & 1U) << packed.count++;
    }
    return packed;
}

TEST(DigitMasks, PackingKeepsTheDigitsInOrder)
{
    std::mt19937 random(3);
    for (int round = 0; round < 2000; ++round) {
        // Value bits are random even where the digit bit is clear, so packing has to ignore them.
        const detail::DigitMasks masks{static_cast<std::uint32_t>(random()), static_cast<std::uint32_t>(random())};
        const detail::PackedDigits expected = packedBitByBit(masks);
        const detail::PackedDigits packed = detail::packDigits(masks);
        ASSERT_EQ(packed.count, expected.count);
        ASSERT_EQ(packed.bits, expected.bits);
    }
}

// The packing table is built from its own entries, so every entry is checked.
TEST(DigitMasks, PackingTableHoldsEveryPairOfBytes)
{
    for (std::uint32_t digits = 0; digits < 256; ++digits) {
        for (std::uint32_t values = 0; values < 256; ++values) {
            // The pair sits in byte 2 of the masks. The other three bytes are zero and add neither
            // bits nor count, so the result shows this one table entry.
            const detail::DigitMasks masks{digits << 16U, values << 16U};
            const detail::PackedDigits expected = packedBitByBit(masks);
            const detail::PackedDigits packed = detail::packDigits(masks);
            ASSERT_EQ(packed.count, expected.count) << digits << ' ' << values;
            ASSERT_EQ(packed.bits, expected.bits) << digits << ' ' << values;
        }
    }
}

// Table comes first and is present on every machine, which makes its output the reference in
// EveryPackingDecodesChunksAlike. Pext needs both processor features, since its instructions would
// fault without them.
std::vector<detail::Packing> runnablePackings()
{
    std::vector<detail::Packing> packings{detail::Packing::Table};
#if defined(QEX_PEXT_PACKING)
    // Slow on some processors, but it must give the same result everywhere.
    if (__builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt"))
        packings.push_back(detail::Packing::Pext);
#endif
    return packings;
}

TEST(DigitMasks, EveryPackingDecodesChunksAlike)
{
    std::mt19937 random(6);
    for (int round = 0; round < 200; ++round) {
        // Ten whole chunks plus seven bytes that decodeChunks has to leave alone.
        const std::string raw = randomText(random, 10 * detail::ChunkBytes + 7);
        // Starts with three digits waiting, so the first group straddles the old digits and the
        // chunk. The value stays below 8 because bits at or above bitCount must be zero: new
        // digits are ORed in there.
        const detail::ChunkDecoding before{random() & 7U, 3, nullptr};
        std::vector<std::string> outputs;
        std::vector<std::pair<std::uint64_t, unsigned>> rests;
        for (const detail::Packing packing : runnablePackings()) {
            // More room than needed: 3 waiting digits and 320 new ones make at most 64 symbols.
            std::string text(raw.size(), '?');
            detail::ChunkDecoding state = before;
            state.out = text.data();
            const char *stop = detail::decodeChunks(raw.data(), raw.data() + raw.size(), state, packing);
            ASSERT_EQ(stop, raw.data() + 10 * detail::ChunkBytes);
            text.resize(static_cast<std::size_t>(state.out - text.data()));
            outputs.push_back(text);
            rests.emplace_back(state.bits, state.bitCount);
        }
        // With a single runnable packing there is nothing to compare and the loop does not run.
        for (std::size_t i = 1; i < outputs.size(); ++i) {
            ASSERT_EQ(outputs[i], outputs[0]);
            ASSERT_EQ(rests[i], rests[0]);
        }
    }
}

TEST(ChunkCleaning, CleansLikeOneByteAtATime)
{
    std::mt19937 random(4);
    // The lengths cover empty input, texts shorter than a chunk, exact multiples of 32 and every
    // possible tail length.
    for (std::size_t length = 0; length < 300; ++length) {
        const std::string raw = randomText(random, length);
        // The leading "1" must survive, as the function appends.
        std::string digits = "1";
        fast::appendBitDigits(raw, digits);
        ASSERT_EQ(digits, "1" + cleanedByUnit(raw)) << raw;
    }
}

TEST(ChunkCleaning, CleanAndFeedDecodesLikeCleaningThenFeeding)
{
    std::mt19937 random(5);
    // Pieces run from empty to three chunks and a tail, so groups are often split between calls.
    std::uniform_int_distribution<std::size_t> pieceLength(0, 100);
    for (int round = 0; round < 300; ++round) {
        GroupDecoder plain;
        GroupDecoder chunked;
        std::string plainText;
        std::string chunkedText;
        // Every few rounds a junk group begun by feed() must be finished by cleanAndFeed.
        if (round % 4 == 0) {
            plain.feed("0x", plainText);
            chunked.feed("0x", chunkedText);
        }
        // Both decoders live through all five pieces, so a group left open by one piece must be
        // completed by the next.
        for (int piece = 0; piece < 5; ++piece) {
            const std::string raw = randomText(random, pieceLength(random));
            plain.feed(cleanedByUnit(raw), plainText);
            fast::cleanAndFeed(chunked, raw, chunkedText);
            ASSERT_EQ(chunkedText, plainText) << raw;
            ASSERT_EQ(chunked.pendingDigits(), plain.pendingDigits());
        }
        // The chunk path counts symbols in a separate pass over the text, so equal text alone
        // would not prove equal counts.
        ASSERT_EQ(chunked.counts(), plain.counts());
        // The groups left open carry on into the plain path.
        plain.feed("01100", plainText);
        chunked.feed("01100", chunkedText);
        // Five digits close exactly one group whatever was waiting: with two pending, three
        // complete the group and two remain.
        ASSERT_EQ(chunkedText, plainText);
    }
}

} // namespace
} // namespace qex
