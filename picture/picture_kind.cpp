// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "picture/picture_kind.h"

#include <array>

namespace qex::picture {
namespace {

[[nodiscard]] bool isBlank(char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

} // namespace

bool looksLikePicture(std::string_view start) noexcept
{
    using namespace std::string_view_literals;
    constexpr std::array signatures{"\x89PNG\r\n\x1a\n"sv, "\xFF\xD8\xFF"sv, "GIF87a"sv, "GIF89a"sv,
                                    "II*\0"sv,           "MM\0*"sv};
    for (const std::string_view signature : signatures)
        if (start.starts_with(signature))
            return true;
    if (start.size() >= 12 && start.starts_with("RIFF") && start.substr(8, 4) == "WEBP")
        return true;
    // BMP: "BM", the file's size, then four reserved bytes that are zero.
    if (start.size() >= 10 && start.starts_with("BM") && start.substr(6, 4) == "\0\0\0\0"sv)
        return true;
    // Binary PNM; the text forms (P1 is a picture of 0s and 1s itself) stay
    // text.
    return start.size() >= 3 && start[0] == 'P' && start[1] >= '4' && start[1] <= '6' && isBlank(start[2]);
}

} // namespace qex::picture
