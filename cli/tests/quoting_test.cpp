// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Names from outside reach the terminal only as text: controls and broken
// UTF-8 are escaped, everything else stands as it is.
#include "cli/quoting.h"

#include <gtest/gtest.h>

namespace qex::cli {
namespace {

TEST(Quoting, EscapesWhatCouldDriveATerminalAndKeepsTheRest)
{
    const struct {
        std::string_view name;
        std::string_view shown;
    } cases[] = {
        {"", "„“"},
        {"bits.txt", "„bits.txt“"},
        {"Grüße – 東京 😀.txt", "„Grüße – 東京 😀.txt“"},
        {"a\\b \"c\"", "„a\\b \"c\"“"},
        {"\x1B]0;owned\x07x", "„\\x1B]0;owned\\x07x“"},
        {"line\nbreak\r\ttab", "„line\\x0Abreak\\x0D\\x09tab“"},
        {std::string_view("nul\0byte", 8), "„nul\\x00byte“"},
        {"del\x7F", "„del\\x7F“"},
        {"csi\xC2\x9B" "31m \xC2\x85 \xC2\xA0", "„csi\\u009B31m \\u0085 \xC2\xA0“"},
        {"bare\x9B" "31m", "„bare\\x9B31m“"},
        {"cut \xE2\x82", "„cut \\xE2\\x82“"},
        {"overlong \xC0\xAF \xE0\x80\xAF", "„overlong \\xC0\\xAF \\xE0\\x80\\xAF“"},
        {"surrogate \xED\xA0\x80", "„surrogate \\xED\\xA0\\x80“"},
        {"beyond \xF4\x90\x80\x80 \xF5", "„beyond \\xF4\\x90\\x80\\x80 \\xF5“"},
        {"last \xF4\x8F\xBF\xBF", "„last \xF4\x8F\xBF\xBF“"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(quoted(c.name), c.shown) << c.shown;
}

} // namespace
} // namespace qex::cli
