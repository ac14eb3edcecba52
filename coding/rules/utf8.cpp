// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "rules/utf8.h"

namespace qex {

// The lead byte leaves its payload bits in character_ and sets how many bytes are due; each later
// byte shifts in six more bits. For Ö, C3 leaves 3 with one byte due, then 96 adds 0x16: 3 * 64 +
// 22 = 0xD6.
Utf8Decoder::Step Utf8Decoder::take(unsigned char byte) noexcept
{
    if (bytesDue_ > 0) {
        if (byte < nextLow_ || byte > nextHigh_) {
            bytesDue_ = 0;
            return Step::Invalid;
        }
        character_ = (character_ << 6U) | (byte & 0x3FU);
        nextLow_ = 0x80;
        nextHigh_ = 0xBF;
        return --bytesDue_ == 0 ? Step::Complete : Step::Incomplete;
    }
    if (byte < 0x80) {
        character_ = byte;
        return Step::Complete;
    }
    // The lead byte says how many continuation bytes follow; for some leads
    // the first of them has a narrower range, which rules out overlong forms,
    // surrogates and code points beyond U+10FFFF.
    if (byte >= 0xC2 && byte <= 0xDF) {
        bytesDue_ = 1;
        character_ = byte & 0x1FU;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        bytesDue_ = 2;
        character_ = byte & 0x0FU;
        // E0 9F BF would give 0x7FF, which fits two bytes; ED A0 80 would give 0xD800, the first
        // surrogate.
        nextLow_ = byte == 0xE0 ? 0xA0 : 0x80;
        nextHigh_ = byte == 0xED ? 0x9F : 0xBF;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        bytesDue_ = 3;
        character_ = byte & 0x07U;
        // F0 8F BF BF would give 0xFFFF, which fits three bytes; F4 90 80 80 would give 0x110000.
        nextLow_ = byte == 0xF0 ? 0x90 : 0x80;
        nextHigh_ = byte == 0xF4 ? 0x8F : 0xBF;
    } else {
        // Continuation bytes without a lead, C0, C1 and F5 upwards end here, with no bytes due.
        return Step::Invalid;
    }
    return Step::Incomplete;
}

Utf8Character utf8CharacterAt(std::string_view text, std::size_t at) noexcept
{
    Utf8Decoder decoder;
    for (std::size_t i = at; i < text.size(); ++i) {
        switch (decoder.take(static_cast<unsigned char>(text[i]))) {
        case Utf8Decoder::Step::Complete: return {decoder.character(), i - at + 1};
        case Utf8Decoder::Step::Invalid: return {0, 0};
        case Utf8Decoder::Step::Incomplete: break;
        }
    }
    // Reached when the text ends inside a character, or when `at` is not before its end.
    return {0, 0};
}

// The caller must pass a code point that UTF-8 can hold, as nothing here tests for surrogates or
// values above 0x10FFFF.
void appendUtf8(char32_t codePoint, std::string &out)
{
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    if (codePoint < 0x80) {
        out += byte(codePoint);
    } else if (codePoint < 0x800) {
        out += {byte(0xC0 | (codePoint >> 6U)), byte(0x80 | (codePoint & 0x3F))};
    } else if (codePoint < 0x10000) {
        // For the euro sign, 0x20AC gives E2 82 AC.
        out += {byte(0xE0 | (codePoint >> 12U)), byte(0x80 | ((codePoint >> 6U) & 0x3F)),
                byte(0x80 | (codePoint & 0x3F))};
    } else {
        out += {byte(0xF0 | (codePoint >> 18U)), byte(0x80 | ((codePoint >> 12U) & 0x3F)),
                byte(0x80 | ((codePoint >> 6U) & 0x3F)), byte(0x80 | (codePoint & 0x3F))};
    }
}

} // namespace qex
