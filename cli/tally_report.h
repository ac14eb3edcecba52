// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// The coding table with the counts, as qex tally prints it: one row per code,
// Index (1 to 32), Zeichen (the window's grid label, or the code's label in
// another alphabet: "letters/figures" where a telegraph's shifts differ),
// Anzahl and Binär.
#pragma once

#include "cli/arguments.h"

#include "rules/alphabets.h"
#include "rules/group_decoder.h"

#include <string>

namespace qex::cli {

[[nodiscard]] std::string tallyReport(const SymbolCounts &counts, TallyFormat format,
                                      Alphabet alphabet = Alphabet::Qex);

// A CSV field as RFC 4180 writes it: quoted when it holds a comma, a quote or
// a line break, with quotes doubled.
[[nodiscard]] std::string csvField(std::string_view text);

} // namespace qex::cli
