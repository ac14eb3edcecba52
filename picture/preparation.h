// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Readies an opened picture for Tesseract, all with Leptonica: grey, dark
// glyphs on light, cropped to the block of digits, scaled so the glyphs are
// about as tall as Tesseract reads best, straightened, binarized midway
// between the ground and the ink around each pixel (which follows uneven
// light and fading contrast), and every zero redrawn as a plain ring.
// Between picture_file.h and the digit reader.
#pragma once

#include "picture/picture_file.h"

namespace qex::picture {

// The height digits are scaled to, in pixels; Tesseract reads 30 to 40 best.
inline constexpr int GlyphHeight = 36;
// The most pixels the scaled block may have, whatever the picture.
inline constexpr long MaxPreparedPixels = 40'000'000;

// The binary picture of the digit block, or nothing when the picture holds
// no glyph-like shapes at all.
[[nodiscard]] PixPtr prepareForReading(Pix *picture);

} // namespace qex::picture
