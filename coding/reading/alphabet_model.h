// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// What each alphabet can say, as tables the reading engine indexes by code
// value like qex's own: the telegraph alphabets are scored with the
// telegraph tables (digits and signs one class) in the shift in effect, a0
// and Bacon's code with the tables of letters alone. Codes that are no text
// (shifts, the null code, signals, spare codes) cost as unlikely text, not
// as errors, and tell nothing about the symbols after them.
#pragma once

#include "reading/text_model.h"

#include "rules/alphabets.h"

namespace qex {

// Tables over code values for `alphabet` read in `shift` (ignored where the
// alphabet has none). qex's own gives its tables as they are; the others
// are made once, on first use.
[[nodiscard]] const LanguageTables &codeTablesOf(Alphabet alphabet, Language language, Shift shift = Shift::Letters);

} // namespace qex
