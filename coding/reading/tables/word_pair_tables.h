// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// The word pair tables, generated from running text by
// ../model/generate_model.py; reading/word_model.h reads them.
#pragma once

#include <cstdint>
#include <span>

namespace qex {

// The hashes of the pairs of words, sorted, and for each how much likelier
// its second word is after its first than anywhere (log2, quarter bits);
// the hashes of the words that begin a pair, sorted, and for each the same
// for a second word no pair of the table holds.
struct WordPairTable {
    std::span<const std::uint32_t> pairs;
    std::span<const std::int8_t> fits;
    std::span<const std::uint32_t> firstWords;
    std::span<const std::int8_t> leftOut;
};

extern const WordPairTable GermanWordPairs;
extern const WordPairTable EnglishWordPairs;

} // namespace qex
