// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// The text model's tables, generated from running text by
// ../model/generate_model.py. Entries are costs: -log2 of a probability in
// eighths of a bit, indexed by code values.
#pragma once

#include "rules/symbol_code_table.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace qex {

struct LanguageTables {
    std::array<std::uint8_t, 32> single;       // [symbol]
    std::array<std::uint8_t, 32 * 32> pairs;   // [previous * 32 + symbol]
    std::array<std::uint8_t, 32 * 32 * 32> triples; // [(second to last * 32 + previous) * 32 + symbol]
};

extern const LanguageTables GermanTables;
extern const LanguageTables EnglishTables;

} // namespace qex
