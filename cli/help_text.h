// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// What qex --help and qex BEFEHL --help print.
#pragma once

#include "cli/arguments.h"

#include <optional>
#include <string_view>

namespace qex::cli {

[[nodiscard]] std::string_view helpText(std::optional<Command> command);

} // namespace qex::cli
