// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// The core's texts (digits, symbols of the alphabet, the table's labels) are
// bytes of Latin-1; the window shows them as QStrings.
#pragma once

#include <QString>

#include <string_view>

[[nodiscard]] inline QString latin1Text(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
