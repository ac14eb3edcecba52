/*
 * Finds code values in two ways: a group's digits are computed as a binary number without the
 * table, a symbol by searching the table's rows.
 */
#include "symbol_code_table.h"

namespace qex {

std::optional<std::uint8_t> lookUpGroup(std::string_view group) noexcept
{
    if (group.size() != GroupLength)
        return std::nullopt;
    unsigned value = 0;
    for (const char digit : group) {
        if (digit != '0' && digit != '1')
            return std::nullopt;
        // The first digit weighs most: 00101 runs through 0, 0, 1, 2, 5.
        value = (value << 1U) | static_cast<unsigned>(digit - '0');
    }
    return static_cast<std::uint8_t>(value);
}

std::optional<std::uint8_t> codeValueOf(char symbol) noexcept
{
    for (const SymbolCode &row : SymbolCodeTable) {
        if (row.outputSymbol == symbol)
            return row.value;
    }
    return std::nullopt;
}

} // namespace qex
