// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Encoding a UTF-8 text for the 32 symbols, the reverse of decoding. Letters
// are upper-cased, the German umlauts and sharp s are spelled out (Ä as AE,
// ß as SS), and line breaks and tabs become blanks; a byte-order mark at the
// start is skipped. The text may come in pieces split anywhere, even inside a
// character or between CR and LF.
#pragma once

#include "rules/utf8.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qex {

struct EncodingFault {
    enum class Kind { NotEncodable, InvalidUtf8 };
    Kind kind;
    char32_t codePoint;   // the refused character; 0 for invalid UTF-8
    std::uint64_t line;   // 1-based
    std::uint64_t column; // 1-based, in characters

    friend bool operator==(const EncodingFault &, const EncodingFault &) = default;
};

// The two letters that spell out an umlaut or sharp s, either case: every
// alphabet's encoder writes them so.
[[nodiscard]] std::optional<std::string_view> spelledOut(char32_t c) noexcept;

class TextEncoder {
public:
    // Appends the code value of every symbol that `utf8` completes. Stops at
    // the first character it cannot encode; feed no more after a fault.
    [[nodiscard]] std::optional<EncodingFault> feed(std::string_view utf8, std::vector<std::uint8_t> &codeValues);

    // Ends the text: a character cut off at its end is a fault, as is a CR
    // without its LF.
    [[nodiscard]] std::optional<EncodingFault> finish() const;

private:
    [[nodiscard]] std::optional<EncodingFault> encodeCharacter(char32_t c, std::vector<std::uint8_t> &codeValues);
    [[nodiscard]] EncodingFault faultHere(EncodingFault::Kind kind, char32_t c) const;

    Utf8Decoder utf8_;
    bool afterCarriageReturn_ = false;
    bool atStart_ = true;
    std::uint64_t line_ = 1;
    std::uint64_t column_ = 1; // of the next character
};

// Lays out code values as bit streams are written by hand: each as its five
// digits, groups separated by one blank, eleven groups a line, every line
// ended by a line break. The last group of a full line is followed by the
// line break alone, or by a blank and the line break, as the window's sample
// is written; the very last group by the line break alone either way.
class GroupLineWriter {
public:
    static constexpr std::size_t GroupsPerLine = 11;
    enum class LineEnd { Bare, AfterBlank };

    explicit GroupLineWriter(LineEnd lineEnd = LineEnd::Bare) noexcept
        : lineEnd_(lineEnd)
    {
    }

    void append(std::span<const std::uint8_t> codeValues, std::string &out);
    // One group given as its digits; a stream's last group may be shorter.
    // In the header, so that append() over megabytes stays one loop.
    void appendGroup(std::string_view digits, std::string &out)
    {
        // A line is ended only when the next group comes or the text ends,
        // so that the very last group is never followed by a blank.
        if (groupsInLine_ == GroupsPerLine) {
            out += lineEnd_ == LineEnd::AfterBlank ? " \n" : "\n";
            groupsInLine_ = 0;
        } else if (groupsInLine_ > 0) {
            out.push_back(' ');
        }
        out.append(digits);
        ++groupsInLine_;
    }
    // Ends the last line.
    void finish(std::string &out);

private:
    LineEnd lineEnd_;
    std::size_t groupsInLine_ = 0; // of the line that the last group went to
};

// A text that is part of the program, encoded and laid out in lines. Such a
// text that cannot be encoded is a mistake in the program: throws
// std::invalid_argument, naming the place.
[[nodiscard]] std::string groupLinesOf(std::string_view utf8, GroupLineWriter::LineEnd lineEnd);

} // namespace qex
