// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "cli/quoting.h"

#include "rules/utf8.h"

#include <array>
#include <cstdio>

namespace qex::cli {
namespace {

void appendEscape(std::string &out, const char *format, unsigned value)
{
    std::array<char, 8> escape{};
    std::snprintf(escape.data(), escape.size(), format, value);
    out += escape.data();
}

} // namespace

std::string quoted(std::string_view name)
{
    std::string out = "„";
    for (std::size_t at = 0; at < name.size();) {
        const Utf8Character character = utf8CharacterAt(name, at);
        // Length 0 marks a byte that begins no valid character; stepping one byte keeps the loop
        // moving and lets the next byte be judged by itself: FF before A becomes \xFFA.
        if (character.length == 0 || character.codePoint < 0x20 || character.codePoint == 0x7F) {
            appendEscape(out, "\\x%02X", static_cast<unsigned char>(name[at]));
            ++at;
        } else if (character.codePoint >= 0x80 && character.codePoint <= 0x9F) {
            appendEscape(out, "\\u%04X", static_cast<unsigned>(character.codePoint));
            at += character.length;
        } else {
            out.append(name, at, character.length);
            at += character.length;
        }
    }
    return out + "“";
}

} // namespace qex::cli
