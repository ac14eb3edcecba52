// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "reading/reading.h"

#include <algorithm>

namespace qex {

// Turns digits written under a reading into plain digits, and these into text. State kept between
// calls lets a stream be cut anywhere: the offset is used up first, then groups are turned round
// once whole. At the end finish gives out a cut-off last group, which decoding leaves out.
void PlainDigits::feed(std::string_view digits, std::string &plain)
{
    // With offset 3, "10" and then "011" lose two digits, then one, leaving "11".
    const std::size_t skip = std::min<std::size_t>(reading_.offset - skipped_, digits.size());
    skipped_ += static_cast<unsigned>(skip);
    digits.remove_prefix(skip);

    const auto plainDigit = [this](char digit) {
        return reading_.inverted ? (digit == '0' ? '1' : digit == '1' ? '0' : digit) : digit;
    };
    if (!reading_.reversed) {
        // The string may hold earlier output, which must not be inverted again.
        const std::size_t start = plain.size();
        plain.append(digits);
        if (reading_.inverted)
            std::transform(plain.begin() + static_cast<std::ptrdiff_t>(start), plain.end(),
                           plain.begin() + static_cast<std::ptrdiff_t>(start), plainDigit);
        return;
    }
    for (const char digit : digits) {
        group_[groupLength_] = digit;
        if (++groupLength_ == GroupLength) {
            // 11000 comes out as 00011, or as 11100 if also inverted.
            for (std::size_t i = GroupLength; i > 0; --i)
                plain.push_back(plainDigit(group_[i - 1]));
            groupLength_ = 0;
        }
    }
}

void PlainDigits::finish(std::string &plain)
{
    const std::size_t held = groupLength_;
    groupLength_ = 0;
    // Held digits are already past the offset, and unreversed they pass straight through.
    const Reading unturned{0, reading_.inverted, false};
    PlainDigits(unturned).feed(std::string_view(group_.data(), held), plain);
}

std::string plainDigitsOf(std::string_view digits, Reading reading)
{
    PlainDigits transform(reading);
    std::string plain;
    plain.reserve(digits.size());
    transform.feed(digits, plain);
    transform.finish(plain);
    return plain;
}

void ReadingDecoder::feed(std::string_view digits, std::string &text)
{
    // Left in, earlier digits would be decoded twice.
    plainDigits_.clear();
    plain_.feed(digits, plainDigits_);
    decoder_.feed(plainDigits_, text);
}

std::string decodeUnder(std::string_view digits, Reading reading)
{
    ReadingDecoder decoder(reading);
    std::string text;
    decoder.feed(digits, text);
    return text;
}

} // namespace qex
