// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// How much a run of symbols looks like text: the generated tables seen as
// scores against symbols drawn uniformly at random. A score is a
// log-likelihood ratio in eighths of a bit; text scores above zero per
// symbol, random symbols below.
#pragma once

#include "reading/tables/text_model_tables.h"

#include "rules/symbol_code_table.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace qex {

enum class Language { German, English };
inline constexpr std::array<Language, 2> Languages{Language::German, Language::English};

inline constexpr int ScoreUnitsPerBit = 8;
// What a symbol costs when all 32 are equally likely: five bits.
inline constexpr int UniformCost = 5 * ScoreUnitsPerBit;

[[nodiscard]] const LanguageTables &tablesOf(Language language) noexcept;

// The code value that stands before a text's first symbol: a blank.
inline constexpr unsigned TextStart = 0;

// Whether a code value is a letter, A to Z, which the words are made of.
[[nodiscard]] constexpr bool isLetterCode(std::uint8_t code) noexcept
{
    return code >= 1 && code <= 26;
}

[[nodiscard]] inline int pairScore(const LanguageTables &tables, unsigned previous, unsigned symbol) noexcept
{
    return UniformCost - tables.pairs[previous * SymbolCount + symbol];
}

[[nodiscard]] inline int tripleScore(const LanguageTables &tables, unsigned context, unsigned symbol) noexcept
{
    return UniformCost - tables.triples[context * SymbolCount + symbol];
}

// The whole text's score under the triples, each symbol given the two before
// it (blanks before the start); text outside the alphabet scores nothing.
[[nodiscard]] long textScore(Language language, std::string_view text) noexcept;

} // namespace qex
