// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "cli/command_support.h"

#include <array>
#include <cstdio>

namespace qex::cli {

// Builds the texts the commands share, byte by byte for JSON and as a German sentence for leftover
// digits; composing that note is kept apart from writing it, so an empty note means nothing is
// reported.
std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20U) {
                std::array<char, 8> escaped{};
                std::snprintf(escaped.data(), escaped.size(), "\\u%04x", static_cast<unsigned>(c));
                out += escaped.data();
            } else {
                out += c; // UTF-8 passes as it is
            }
        }
    }
    return out + "\"";
}

std::string leftOverNote(std::size_t digits)
{
    if (digits == 0)
        return {};
    // One digit gives "1 Ziffer", three give "3 Ziffern".
    return std::to_string(digits) + (digits == 1 ? " Ziffer" : " Ziffern") +
           " nach der letzten vollständigen Fünfergruppe nicht dekodiert";
}

void reportLeftOver(std::size_t digits, int errorDescriptor)
{
    if (const std::string note = leftOverNote(digits); !note.empty())
        reportError(errorDescriptor, note);
}

} // namespace qex::cli
