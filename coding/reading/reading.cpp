// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "reading.h"

#include <algorithm>

namespace qex {

void ReadingDecoder::feed(std::string_view digits, std::string &text)
{
    const std::size_t skip = std::min<std::size_t>(reading_.offset - skipped_, digits.size());
    skipped_ += static_cast<unsigned>(skip);
    digits.remove_prefix(skip);

    // The decoder reads groups first digit first; the reading's digits are
    // put in that order here and handed over.
    written_.clear();
    if (!reading_.reversed) {
        written_.assign(digits);
    } else {
        written_.reserve(digits.size() + GroupLength);
        for (const char digit : digits) {
            group_[GroupLength - 1 - groupLength_] = digit;
            if (++groupLength_ == GroupLength) {
                written_.append(group_.data(), GroupLength);
                groupLength_ = 0;
            }
        }
    }
    if (reading_.inverted) {
        for (char &digit : written_)
            digit = digit == '0' ? '1' : digit == '1' ? '0' : digit;
    }
    decoder_.feed(written_, text);
}

std::size_t ReadingDecoder::pendingDigits() const noexcept
{
    // Read last digit first, an unfinished group waits here, not in the decoder.
    return reading_.reversed ? groupLength_ : decoder_.pendingDigits();
}

std::string decodeUnder(std::string_view digits, Reading reading)
{
    ReadingDecoder decoder(reading);
    std::string text;
    decoder.feed(digits, text);
    return text;
}

} // namespace qex
