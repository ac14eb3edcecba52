// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// The word pair tables, generated from running text by
// ../model/generate_model.py; reading/word_model.h reads them.
#pragma once

#include <span>
#include <string_view>

namespace qex {

// Each as text cut into lines: the pairs of words by hash, each with how
// much likelier its second word is after its first than anywhere; the
// words that begin a pair by hash, each with the same for a second word no
// pair of the table holds.
struct WordPairTable {
    std::span<const std::string_view> pairs;
    std::span<const std::string_view> firstWords;
};

extern const WordPairTable GermanWordPairs;
extern const WordPairTable EnglishWordPairs;

} // namespace qex
