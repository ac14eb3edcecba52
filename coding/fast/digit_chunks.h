// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Cleaning 32 bytes at a time: which bytes of a chunk are the digits "0" and
// "1" and what bit each holds, as two 32-bit masks, and the digits' bits
// packed together. The fast path uses it for the bulk of a text; bytes that
// do not fill a chunk go through isBitDigit.
#pragma once

#include "rules/symbol_code_table.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#define QEX_PEXT_PACKING 1
#include <immintrin.h>
#endif

namespace qex::detail {

inline constexpr std::size_t ChunkBytes = 32;

// The masks find a digit as a byte that equals "0" once its lowest bit is
// cleared, and take its value from that lowest bit.
static_assert([] {
    for (unsigned byte = 0; byte < 256; ++byte) {
        if (((byte & 0xFEU) == '0') != isBitDigit(byte))
            return false;
    }
    return ('0' & 1) == 0 && ('1' & 1) == 1;
}());

// Bit i describes byte i of the chunk.
struct DigitMasks {
    std::uint32_t digits; // set where the byte is "0" or "1"
    std::uint32_t values; // the byte's lowest bit; only meaningful where `digits` is set
};

// The portable way: eight bytes a word, a few shifts and one multiply per
// mask. It needs the first byte in memory to be the lowest of a word.
inline constexpr bool WordsWork = std::endian::native == std::endian::little;

// The lowest bit of each byte gathered into one byte, byte i into bit i. The
// multiplier's partial products never overlap, so no carry disturbs the result.
[[nodiscard]] constexpr std::uint32_t gatherLowBits(std::uint64_t lowBitsOfBytes) noexcept
{
    return static_cast<std::uint32_t>((lowBitsOfBytes * 0x0102040810204080ULL) >> 56U);
}

[[nodiscard]] inline DigitMasks digitMasksByWords(const char *chunk) noexcept
{
    constexpr std::uint64_t Ones = 0x0101010101010101ULL;
    DigitMasks masks{0, 0};
    for (unsigned w = 0; w < ChunkBytes / 8; ++w) {
        std::uint64_t word = 0;
        std::memcpy(&word, chunk + 8 * w, sizeof word);
        const std::uint64_t offset = word ^ (Ones * '0');   // "0" -> 0, "1" -> 1
        const std::uint64_t rest = offset & (Ones * 0xFEU); // zero exactly for the digits
        const std::uint64_t nonZero = ((rest & (Ones * 0x7FU)) + Ones * 0x7FU) | rest;
        masks.digits |= gatherLowBits((~nonZero >> 7U) & Ones) << (8 * w);
        masks.values |= gatherLowBits(offset & Ones) << (8 * w);
    }
    return masks;
}

#if defined(__SSE2__)
// What the x86-64 baseline offers: sixteen bytes a compare and a move-mask.
[[nodiscard]] inline DigitMasks digitMasksBySse2(const char *chunk) noexcept
{
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i notLowBit = _mm_set1_epi8(static_cast<char>(0xFE));
    DigitMasks masks{0, 0};
    for (unsigned half = 0; half < 2; ++half) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(chunk + 16 * half));
        const __m128i digits = _mm_cmpeq_epi8(_mm_and_si128(bytes, notLowBit), zero);
        masks.digits |= static_cast<std::uint32_t>(_mm_movemask_epi8(digits)) << (16 * half);
        masks.values |= static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_slli_epi16(bytes, 7))) << (16 * half);
    }
    return masks;
}
#endif

[[nodiscard]] inline DigitMasks digitMasks(const char *chunk) noexcept
{
#if defined(__SSE2__)
    return digitMasksBySse2(chunk);
#else
    return digitMasksByWords(chunk);
#endif
}

// Whether digitMasks works here at all; otherwise every byte goes through isBitDigit.
inline constexpr bool ChunksWork =
#if defined(__SSE2__)
    true;
#else
    WordsWork;
#endif

// For a byte of DigitMasks::digits (high half of the index) and the same
// byte of DigitMasks::values: the values of the digits packed together, the
// first in bit 0. 64 KiB, defined once in packing_table.cpp.
extern const std::array<std::uint8_t, 65536> PackedDigitBytes;

// How many digits a byte of DigitMasks::digits marks. A table, because
// std::popcount is a library call unless the target has an instruction for it.
inline constexpr std::array<std::uint8_t, 256> DigitCounts = [] {
    std::array<std::uint8_t, 256> counts{};
    for (unsigned digits = 0; digits < 256; ++digits)
        counts[digits] = static_cast<std::uint8_t>(std::popcount(digits));
    return counts;
}();

struct PackedDigits {
    std::uint32_t bits; // the first digit in bit 0
    unsigned count;
};

[[nodiscard]] inline PackedDigits packDigits(DigitMasks masks) noexcept
{
    PackedDigits packed{0, 0};
    for (unsigned b = 0; b < ChunkBytes / 8; ++b) {
        const unsigned digits = (masks.digits >> (8 * b)) & 0xFFU;
        const unsigned values = (masks.values >> (8 * b)) & 0xFFU;
        packed.bits |= static_cast<std::uint32_t>(PackedDigitBytes[(digits << 8U) | values]) << packed.count;
        packed.count += DigitCounts[digits];
    }
    return packed;
}

#if defined(QEX_PEXT_PACKING)
// One instruction where BMI2 has it; see pextPackingIsFast.
[[gnu::target("bmi2,popcnt")]] inline PackedDigits packDigitsByPext(DigitMasks masks) noexcept
{
    return {_pext_u32(masks.values, masks.digits), static_cast<unsigned>(__builtin_popcount(masks.digits))};
}
#endif

// Whether this processor has a fast pext: AMD before Zen 3 runs it in
// microcode, far slower than the table.
[[nodiscard]] inline bool pextPackingIsFast() noexcept
{
#if defined(QEX_PEXT_PACKING)
    return __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt") &&
           !(__builtin_cpu_is("amd") &&
             (__builtin_cpu_is("znver1") || __builtin_cpu_is("znver2") || __builtin_cpu_is("bdver4")));
#else
    return false;
#endif
}

enum class Packing { Table, Pext };

// Where cleanAndFeed stands between chunks: the digits not yet in a group,
// the first in bit 0, and where the next symbol goes.
struct ChunkDecoding {
    std::uint64_t bits;
    unsigned bitCount;
    char *out;
};

// Decodes the whole chunks of [next, end) with the given packing (Pext only
// where pextPackingIsFast says it runs) and returns where it stopped.
[[nodiscard]] const char *decodeChunks(const char *next, const char *end, ChunkDecoding &state, Packing packing);

} // namespace qex::detail
