#include "cleaning.h"

#include <cstddef>

namespace qex {
namespace {

// Writes every unit and advances only past digits: no branch to mispredict on
// noisy input, and one pass over the text.
template <typename Unit>
void appendDigitsOf(std::basic_string_view<Unit> raw, std::string &digits)
{
    const std::size_t start = digits.size();
    digits.resize(start + raw.size());
    char *out = digits.data() + start;
    std::size_t kept = 0;
    for (const Unit unit : raw) {
        out[kept] = static_cast<char>(unit);
        kept += isBitDigit(static_cast<char32_t>(unit)) ? 1U : 0U;
    }
    digits.resize(start + kept);
}

} // namespace

void appendBitDigits(std::string_view raw, std::string &digits)
{
    appendDigitsOf(raw, digits);
}

void appendBitDigits(std::u16string_view raw, std::string &digits)
{
    appendDigitsOf(raw, digits);
}

} // namespace qex
