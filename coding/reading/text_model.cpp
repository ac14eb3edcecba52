// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "reading/text_model.h"

namespace qex {

const LanguageTables &tablesOf(Language language) noexcept
{
    return language == Language::German ? GermanTables : EnglishTables;
}

long textScore(Language language, std::string_view text) noexcept
{
    const LanguageTables &tables = tablesOf(language);
    // Packs the two previous values as older * SymbolCount + newer.
    unsigned context = TextStart * SymbolCount + TextStart;
    long score = 0;
    for (const char symbol : text) {
        const auto value = codeValueOf(symbol);
        // A skipped symbol leaves the context alone, so its neighbours are scored as adjacent.
        if (!value)
            continue;
        score += tripleScore(tables, context, *value);
        // The remainder drops the older value: with 32 symbols, 1, 2 (34) then 3 gives 1091 % 1024
        // = 67, which is 2, 3.
        context = (context * SymbolCount + *value) % (SymbolCount * SymbolCount);
    }
    return score;
}

} // namespace qex
