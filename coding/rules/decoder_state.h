// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// The values that the window's actions share for a whole run, and the three
// actions' rules on them. The owner (the program's main()) keeps one
// DecoderState; the window hands it to these functions and shows the results.
#pragma once

#include "rules/group_decoder.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace qex {

struct DecoderState {
    std::string BitStream;    // the cleaned digits of the last cleaning
    std::string OutputText;   // the decoded text
    std::size_t BitCount = 0; // digits that a decoding may cut into groups
    SymbolCounts SymbolTally{};
};

enum class CleaningOutcome { Cleaned, EmptyInput };

// Keeps the digits of `rawText` as the new bit stream and counts them. An
// empty text is refused: the bit stream stays as it was and BitCount drops to
// 0, so a decoding afterwards produces nothing.
[[nodiscard]] CleaningOutcome cleanInput(DecoderState &state, std::u16string_view rawText);

// Decodes the first BitCount / 5 groups of the bit stream into OutputText and
// SymbolTally. Returns that group count; digits after the last whole group
// stay undecoded.
std::size_t decodeBitStream(DecoderState &state);

// Forgets the decoded text and the digit count, so that a new input can be
// cleaned. The bit stream and the tally are kept.
void resetForRetry(DecoderState &state) noexcept;

} // namespace qex
