// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// The long-context tables, generated from running text by
// ../model/generate_model.py; reading/context_model.h reads them.
#pragma once

#include "rules/symbol_code_table.h"

#include <span>
#include <string_view>

namespace qex {

// Each table is its text cut into lines.
extern const std::span<const std::string_view> GermanContexts;
extern const std::span<const std::string_view> EnglishContexts;

} // namespace qex
