// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Pictures of digits drawn at run time in Debian's fonts, for the tests of
// every layer that reads pictures: nothing drawn is committed.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

class QImage;

namespace qex::picture {

struct Drawing {
    const char *name;
    const char *font;
    int pixelSize;
    bool lightOnDark;
    double degrees; // turned clockwise
};

// The name in ctest's list rather than the bytes of the struct.
inline void PrintTo(const Drawing &drawing, std::ostream *out)
{
    *out << drawing.name;
}

// `text`'s lines drawn as `drawing` says, as a PNG file's bytes. Starts Qt's
// offscreen platform for the fonts where the test has not.
[[nodiscard]] std::string drawnPicture(const Drawing &drawing, std::string_view text);

[[nodiscard]] std::string png(const QImage &image);

} // namespace qex::picture
