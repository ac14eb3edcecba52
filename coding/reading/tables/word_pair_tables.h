// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// The word pair tables, generated from running text by
// ../model/generate_model.py; reading/word_model.h reads them.
#pragma once

#include <cstdint>
#include <span>

namespace qex {

// Each table holds the hashes of the pairs of words, sorted.
extern const std::span<const std::uint32_t> GermanWordPairs;
extern const std::span<const std::uint32_t> EnglishWordPairs;

} // namespace qex
