#include "cleaning.h"

#include "digit_chunks.h"

#include <cstddef>

namespace qex {
namespace {

// Writes every unit and advances only past digits: no branch to mispredict on
// noisy input, and one pass over the text.
template <typename Unit>
std::size_t copyDigits(const Unit *raw, std::size_t length, char *out)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < length; ++i) {
        out[kept] = static_cast<char>(raw[i]);
        kept += isBitDigit(static_cast<char32_t>(raw[i])) ? 1U : 0U;
    }
    return kept;
}

// Chunks without any digit are skipped and chunks of digits only are copied
// whole; a mixed chunk goes byte by byte.
std::size_t copyDigitsByChunk(const char *raw, std::size_t length, char *out)
{
    std::size_t kept = 0;
    std::size_t i = 0;
    if constexpr (detail::ChunksWork) {
        for (; i + detail::ChunkBytes <= length; i += detail::ChunkBytes) {
            const std::uint32_t digits = detail::digitMasks(raw + i).digits;
            if (digits == 0xFFFFFFFFU) {
                std::memcpy(out + kept, raw + i, detail::ChunkBytes);
                kept += detail::ChunkBytes;
            } else if (digits != 0) {
                kept += copyDigits(raw + i, detail::ChunkBytes, out + kept);
            }
        }
    }
    return kept + copyDigits(raw + i, length - i, out + kept);
}

} // namespace

void appendBitDigits(std::string_view raw, std::string &digits)
{
    const std::size_t start = digits.size();
    digits.resize(start + raw.size());
    digits.resize(start + copyDigitsByChunk(raw.data(), raw.size(), digits.data() + start));
}

void appendBitDigits(std::u16string_view raw, std::string &digits)
{
    const std::size_t start = digits.size();
    digits.resize(start + raw.size());
    digits.resize(start + copyDigits(raw.data(), raw.size(), digits.data() + start));
}

} // namespace qex
