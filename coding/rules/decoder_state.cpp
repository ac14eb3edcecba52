// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "rules/decoder_state.h"

#include "rules/cleaning.h"

#include <algorithm>

namespace qex {

// Runs the clean, decode and retry steps on one shared DecoderState. Cleaning fills BitStream and
// BitCount; decoding reads both and replaces OutputText and SymbolTally. A BitCount of 0 is enough
// to make decoding yield nothing, even while BitStream still holds digits.
CleaningOutcome cleanInput(DecoderState &state, std::u16string_view rawText)
{
    state.OutputText.clear();
    if (rawText.empty()) {
        state.BitCount = 0;
        return CleaningOutcome::EmptyInput;
    }
    state.BitStream.clear();
    appendBitDigits(rawText, state.BitStream);
    state.BitCount = state.BitStream.size();
    return CleaningOutcome::Cleaned;
}

std::size_t decodeBitStream(DecoderState &state)
{
    state.OutputText.clear();
    const std::size_t groupCount = state.BitCount / GroupLength;
    // The count may exceed the stream: with BitCount 20 and 9 digits, min(20, 9) feeds 9.
    const std::size_t digitCount = std::min(groupCount * GroupLength, state.BitStream.size());
    // A fresh decoder starts with a zero tally and no digits waiting from an earlier decoding.
    GroupDecoder decoder;
    decoder.feed(std::string_view(state.BitStream).substr(0, digitCount), state.OutputText);
    state.SymbolTally = decoder.counts();
    return groupCount;
}

void resetForRetry(DecoderState &state) noexcept
{
    state.OutputText.clear();
    state.BitCount = 0;
}

} // namespace qex
