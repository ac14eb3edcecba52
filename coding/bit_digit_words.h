// Cleaning eight bytes at a time: which bytes of a word are the digits "0" and
// "1" and what bit each holds. Cleaning and the group decoder use it for the
// bulk of a text; bytes that do not fill a word go through isBitDigit.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qex::detail {

// The masks below assume the first byte in memory is the lowest of a word.
inline constexpr bool WordsAreLittleEndian = std::endian::native == std::endian::little;
inline constexpr std::size_t WordBytes = 8;

// Bit 7 - i describes byte i, so the first byte ends up most significant, as
// the first digit of a group is.
struct DigitWord {
    unsigned digits; // set where the byte is "0" or "1"
    unsigned values; // the byte's lowest bit; only meaningful where `digits` is set
};

[[nodiscard]] inline std::uint64_t loadWord(const char *bytes) noexcept
{
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The lowest bit of each byte gathered into one byte, byte 0 into bit 7. The
// multiplier's partial products never overlap, so no carry disturbs the result.
[[nodiscard]] constexpr unsigned gatherLowBits(std::uint64_t lowBitsOfBytes) noexcept
{
    return static_cast<unsigned>((lowBitsOfBytes * 0x8040201008040201ULL) >> 56U);
}

[[nodiscard]] constexpr DigitWord digitWord(std::uint64_t word) noexcept
{
    constexpr std::uint64_t Ones = 0x0101010101010101ULL;
    const std::uint64_t offset = word ^ (Ones * '0');   // "0" -> 0, "1" -> 1
    const std::uint64_t rest = offset & (Ones * 0xFEU); // zero exactly for the digits
    const std::uint64_t nonZero = ((rest & (Ones * 0x7FU)) + Ones * 0x7FU) | rest;
    const std::uint64_t digitHighBits = ~nonZero & (Ones * 0x80U);
    return {gatherLowBits(digitHighBits >> 7U), gatherLowBits(offset & Ones)};
}

// For a nibble of DigitWord::digits (high half of the index) and the same
// nibble of DigitWord::values: the values of the digits, packed in order, in
// the low four bits, and how many digits there are in the high four.
inline constexpr std::array<std::uint8_t, 256> PackedNibbles = [] {
    std::array<std::uint8_t, 256> packed{};
    for (unsigned index = 0; index < packed.size(); ++index) {
        const unsigned digits = index >> 4U;
        const unsigned values = index & 15U;
        unsigned bits = 0;
        unsigned count = 0;
        for (unsigned bit = 4; bit-- > 0;) {
            if (((digits >> bit) & 1U) != 0) {
                bits = (bits << 1U) | ((values >> bit) & 1U);
                ++count;
            }
        }
        packed[index] = static_cast<std::uint8_t>((count << 4U) | bits);
    }
    return packed;
}();

} // namespace qex::detail
