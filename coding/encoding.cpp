/*
 * Looks up the code text of each character in turn and joins them, returning nothing at the first
 * character without a value.
 */
#include "encoding.h"

#include "symbol_code_table.h"

namespace qex {

std::optional<std::string> encodeSymbols(std::string_view text)
{
    std::string digits;
    digits.reserve(text.size() * GroupLength);
    for (const char symbol : text) {
        const auto value = codeValueOf(symbol);
        if (!value)
            return std::nullopt;
        digits.append(SymbolCodeTable[*value].codeText);
    }
    return digits;
}

} // namespace qex
