// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Runs qex: reads the command line, runs the command, and turns every failure,
// any exception included, into an exit status and one line on standard error.
// main() only hands over the arguments and the three standard descriptors.
#pragma once

#include "cli/command_support.h"

#include <span>

namespace qex::cli {

[[nodiscard]] int runQex(std::span<char *const> arguments, Streams streams);

} // namespace qex::cli
