// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// What every command of qex works with: the three descriptors it is handed,
// how much it holds in memory before a temporary file, JSON strings for its
// reports, and the note on digits after the last whole group. Below the
// commands and runQex, which hands them the descriptors.
#pragma once

#include "cli/io.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace qex::cli {

struct Streams {
    int input;
    int output;
    int error;
};

// Code values or report lines held in memory before a temporary file.
inline constexpr std::size_t SpillLimit = 8 * BlockSize;

// A JSON string literal for `text`, quoted and escaped.
[[nodiscard]] std::string jsonString(std::string_view text);

// The note on standard error for digits after the last whole group; empty
// when there are none.
[[nodiscard]] std::string leftOverNote(std::size_t digits);
// Writes that note, if any.
void reportLeftOver(std::size_t digits, int errorDescriptor);

} // namespace qex::cli
