// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// The long-context tables, generated from running text by
// model/generate_model.py; context_model.h reads them.
#pragma once

#include <string_view>

namespace qex {

extern const std::string_view GermanContexts;
extern const std::string_view EnglishContexts;

} // namespace qex
