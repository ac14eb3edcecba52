// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// ocr: the digits read off pictures, through the picture layer. Beside the
// stream commands in commands.h; runQex picks the command.
#pragma once

#include "cli/arguments.h"
#include "cli/command_support.h"

namespace qex::cli {

// Trouble when any picture gave no digits (each named on standard error),
// else Success.
[[nodiscard]] ExitStatus ocr(const Invocation &invocation, Streams streams);

} // namespace qex::cli
