// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// UTF-8 as qex reads and writes it: well-formed sequences only (no overlong
// forms, no surrogates, nothing beyond U+10FFFF). The encoder reads texts with
// it and the command line checks and quotes names with it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qex {

// Takes bytes one at a time, so a text may arrive in pieces split anywhere.
// Each byte is checked against what may follow the bytes before it, so a
// fault shows at the first byte that cannot belong to a character.
class Utf8Decoder {
public:
    enum class Step { Incomplete, Complete, Invalid };

    // After Complete, character() is the character that the byte ended.
    // After Invalid the decoder starts afresh with the next byte.
    [[nodiscard]] Step take(unsigned char byte) noexcept;
    [[nodiscard]] char32_t character() const noexcept { return character_; }
    // Whether the bytes so far began a character that is not finished.
    [[nodiscard]] bool insideCharacter() const noexcept { return bytesDue_ > 0; }

private:
    char32_t character_ = 0;
    unsigned bytesDue_ = 0;
    unsigned char nextLow_ = 0x80; // the range the next byte must lie in
    unsigned char nextHigh_ = 0xBF;
};

struct Utf8Character {
    char32_t codePoint;
    std::size_t length; // in bytes; 0 where `text` holds no well-formed character at that place
};

// The character that begins at byte `at` of `text`.
[[nodiscard]] Utf8Character utf8CharacterAt(std::string_view text, std::size_t at) noexcept;

void appendUtf8(char32_t codePoint, std::string &out);

// Whether `byte` begins a character: every byte but a continuation byte
// does, so counting them counts the characters of well-formed text.
[[nodiscard]] constexpr bool beginsCharacter(char byte) noexcept
{
    return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U;
}

} // namespace qex
