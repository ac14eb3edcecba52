// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Inputs nobody should paste but someone will: binary junk, broken text and
// megabytes without a single break. The window's and qex's tests feed the
// same ones and compare each front end with the coding library.
#pragma once

#include "rules/cleaning.h"
#include "rules/group_decoder.h"

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace qex::testing_support {

struct HostileInput {
    const char *name;
    std::string bytes; // the file's content
    bool utf16 = false; // UTF-16LE rather than UTF-8 (or no text at all)
};

inline std::string utf16LeBytes(std::u16string_view units)
{
    std::string bytes;
    for (const char16_t unit : units) {
        bytes.push_back(static_cast<char>(unit & 0xFFU));
        bytes.push_back(static_cast<char>(unit >> 8U));
    }
    return bytes;
}

inline std::u16string utf16LeUnits(std::string_view bytes)
{
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                              (static_cast<unsigned char>(bytes[i + 1]) << 8U)));
    }
    return units;
}

inline std::vector<HostileInput> hostileInputs()
{
    using namespace std::string_literals;
    std::vector<HostileInput> inputs;
    inputs.push_back({"NUL bytes", "\0"s "00001\0\0"s "000\0"s "10 0001\0"s "1" + std::string(1000, '\0') + "00000"});
    // Cut-off sequences right before digits, stray continuation bytes, bytes
    // never valid in UTF-8, and overlong forms of "0" and "1" that must not
    // pass for digits.
    inputs.push_back({"invalid UTF-8",
                      "\xC3"s "0000\xE2\x82"s "1 \xF0\x9F\x98"s "00\x80\xBF"s "010\xFF\xFE"s " \xC0\xB0\xE0\x80\xB1"s
                      "000\xF8\x88\x80\x80\x80"s "11"s});
    // Surrogates written as UTF-8, alone and as a pair.
    inputs.push_back({"surrogates in UTF-8",
                      "\xED\xA0\x80"s "00001\xED\xBF\xBF"s "00010\xED\xA0\xBD\xED\xB8\x80"s "00011"s});
    inputs.push_back({"lone surrogates in UTF-16",
                      utf16LeBytes(u"\xD800"
                                   u"00001\xDC00"
                                   u" 000\xDBFF"
                                   u"10\xDFFF\xDFFF"
                                   u"00011\xD83D"),
                      true});

    std::string letters;
    for (std::size_t i = 0; letters.size() < 2U << 20U; ++i)
        letters.push_back(static_cast<char>('A' + i % 26));
    inputs.push_back({"2 MiB of letters in one line", std::move(letters)});

    std::mt19937 random(5);
    std::string digits(4U << 20U, '0');
    for (char &digit : digits)
        digit = static_cast<char>('0' + (random() & 1U));
    inputs.push_back({"4 MiB of digits", std::move(digits)});
    return inputs;
}

// What the coding library makes of a text: cleaned in one piece, decoded in
// one piece.
struct CoreResult {
    std::string digits;
    std::string text;
    SymbolCounts counts{};
    std::size_t leftOver = 0;
};

template <typename Text>
CoreResult coreResultOf(Text raw)
{
    CoreResult result;
    appendBitDigits(raw, result.digits);
    GroupDecoder decoder;
    decoder.feed(result.digits, result.text);
    result.counts = decoder.counts();
    result.leftOver = decoder.pendingDigits();
    return result;
}

} // namespace qex::testing_support
