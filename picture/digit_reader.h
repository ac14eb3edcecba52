// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Reads the digits 0 and 1 off a picture (a screenshot, a photo of a printed
// sheet), keeping its lines and groups, with Tesseract. The layer the command
// line and the window use for pictures; it knows no Qt.
#pragma once

#include "picture/digits_read.h"

#include <memory>
#include <string_view>

namespace qex::picture {

class DigitReader {
public:
    // Loads Tesseract's English model once for any number of pictures.
    // Throws std::runtime_error with a German message when it is missing.
    DigitReader();
    ~DigitReader();
    DigitReader(const DigitReader &) = delete;
    DigitReader &operator=(const DigitReader &) = delete;

    // `bytes` are a picture file's, in any format Leptonica reads.
    [[nodiscard]] DigitsRead read(std::string_view bytes);

private:
    struct Engine;
    std::unique_ptr<Engine> engine_;
};

// What Tesseract may return for a 0 or a 1 in some fonts, mapped to the
// digit; any other character is none.
[[nodiscard]] char digitFor(char character) noexcept;

} // namespace qex::picture
