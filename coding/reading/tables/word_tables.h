// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// The word tables, generated from running text by
// ../model/generate_model.py; reading/word_model.h reads them.
#pragma once

#include <span>
#include <string_view>

namespace qex {

// Each table is its text cut into lines.
extern const std::span<const std::string_view> GermanWords;
extern const std::span<const std::string_view> EnglishWords;

} // namespace qex
