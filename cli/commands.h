// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Runs qex: reads the command line, runs the command, and turns every failure,
// any exception included, into an exit status and one line on standard error.
// main() only hands over the arguments and the three standard descriptors.
#pragma once

#include <cstddef>
#include <span>
#include <string>

namespace qex::cli {

struct Streams {
    int input;
    int output;
    int error;
};

[[nodiscard]] int runQex(std::span<char *const> arguments, Streams streams);

// The note on standard error for digits after the last whole group; empty
// when there are none.
[[nodiscard]] std::string leftOverNote(std::size_t digits);
// Writes that note, if any.
void reportLeftOver(std::size_t digits, int errorDescriptor);

} // namespace qex::cli
