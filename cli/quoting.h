// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Names that came from outside (file names, arguments) are shown in messages
// between German quotes. Control characters and bytes that are not UTF-8 are
// written as escapes, so a name cannot drive the terminal that shows it.
#pragma once

#include <string>
#include <string_view>

namespace qex::cli {

// „name“, with C0 and C1 control characters and DEL as \xNN or \u00NN and
// every byte outside a valid UTF-8 sequence as \xNN.
[[nodiscard]] std::string quoted(std::string_view name);

} // namespace qex::cli
