// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "picture/preparation.h"

#include <leptonica/allheaders.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qex::picture {
namespace {

struct Boxes {
    void operator()(Boxa *boxes) const noexcept { boxaDestroy(&boxes); }
};
using BoxaPtr = std::unique_ptr<Boxa, Boxes>;

struct Parts {
    void operator()(Pixa *parts) const noexcept { pixaDestroy(&parts); }
};
using PixaPtr = std::unique_ptr<Pixa, Parts>;

[[nodiscard]] PixPtr grey(Pix *picture)
{
    PixPtr flat;
    if (pixGetDepth(picture) == 32 && pixGetSpp(picture) == 4)
        flat.reset(pixAlphaBlendUniform(picture, 0xffffff00));
    PixPtr result(pixConvertTo8(flat ? flat.get() : picture, 0));
    if (result && pixGetColormap(result.get()) != nullptr)
        result.reset(pixRemoveColormap(result.get(), REMOVE_CMAP_TO_GRAYSCALE));
    return result;
}

// Sauvola's threshold, the local mean lowered by how much the neighbourhood
// varies, follows a shadow across a photo where one threshold would not; it
// needs no glyph height, so it finds the glyphs in the picture as it comes.
[[nodiscard]] PixPtr binarizeSauvola(Pix *greyPicture, int halfWindow)
{
    // The window must fit into the picture; Sauvola needs at least 5 pixels.
    const int fitting = (std::min(pixGetWidth(greyPicture), pixGetHeight(greyPicture)) - 3) / 2;
    if (fitting < 2)
        return nullptr;
    halfWindow = std::clamp(halfWindow, 2, fitting);
    Pix *binary = nullptr;
    if (pixSauvolaBinarize(greyPicture, halfWindow, 0.34F, 1, nullptr, nullptr, nullptr, &binary) != 0)
        return nullptr;
    return PixPtr(binary);
}

// Ink where a pixel is darker than midway between the ground around it and
// the darkest ink near it. Sauvola's threshold depends on the contrast: where
// light digits on dark fade across a photo it lost their thin, blurred
// strokes, and where the contrast is high it drew strokes bold enough to
// close the gap around the dot of a dotted zero. Midway keeps a blurred
// stroke as wide as it was drawn, whatever the contrast. `glyphHeight` sets
// the neighbourhoods: the ground is the grey closed over half a glyph (wider
// than any stroke), the ink the least grey over one and a half glyphs (a
// stroke of the glyph or of its neighbours).
[[nodiscard]] PixPtr binarizeMidway(Pix *greyPicture, int glyphHeight)
{
    // Below this much between ground and ink there is no ink, only noise.
    constexpr int LeastContrast = 40;
    const int groundSize = (glyphHeight / 2) | 1;
    const int inkSize = (glyphHeight * 3 / 2) | 1;
    const PixPtr smooth(pixBlockconv(greyPicture, 1, 1)); // 3 × 3, against the noise
    if (!smooth)
        return nullptr;
    const PixPtr ground(pixCloseGray(smooth.get(), groundSize, groundSize));
    const PixPtr ink(pixErodeGray(smooth.get(), inkSize, inkSize));
    const l_int32 width = pixGetWidth(greyPicture), height = pixGetHeight(greyPicture);
    PixPtr binary(pixCreate(width, height, 1));
    if (!ground || !ink || !binary)
        return nullptr;
    const l_int32 greyWords = pixGetWpl(smooth.get()), binaryWords = pixGetWpl(binary.get());
    for (l_int32 y = 0; y < height; ++y) {
        const l_uint32 *greyLine = pixGetData(smooth.get()) + y * greyWords;
        const l_uint32 *groundLine = pixGetData(ground.get()) + y * greyWords;
        const l_uint32 *inkLine = pixGetData(ink.get()) + y * greyWords;
        l_uint32 *binaryLine = pixGetData(binary.get()) + y * binaryWords;
        for (l_int32 x = 0; x < width; ++x) {
            const int light = int(GET_DATA_BYTE(groundLine, x));
            const int dark = int(GET_DATA_BYTE(inkLine, x));
            if (light - dark >= LeastContrast && int(GET_DATA_BYTE(greyLine, x)) * 2 < light + dark)
                SET_DATA_BIT(binaryLine, x);
        }
    }
    return binary;
}

// Whether a connected shape could be a digit: not a speck, not a line or a
// page edge.
[[nodiscard]] bool glyphLike(l_int32 width, l_int32 height, l_int32 pictureHeight)
{
    return height >= 6 && height <= pictureHeight / 2 && height * 10 >= width * 9 && height <= width * 12;
}

struct Block {
    int glyphHeight = 0;
    l_int32 x = 0, y = 0, width = 0, height = 0;
};

// The median height of the glyph-like shapes, and the box around those of
// about that height.
[[nodiscard]] Block findBlock(Pix *binary)
{
    BoxaPtr boxes(pixConnCompBB(binary, 8));
    if (!boxes)
        return {};
    const l_int32 count = boxaGetCount(boxes.get());
    std::vector<l_int32> heights;
    for (l_int32 i = 0; i < count; ++i) {
        l_int32 x = 0, y = 0, w = 0, h = 0;
        boxaGetBoxGeometry(boxes.get(), i, &x, &y, &w, &h);
        if (glyphLike(w, h, pixGetHeight(binary)))
            heights.push_back(h);
    }
    if (heights.empty())
        return {};
    std::nth_element(heights.begin(), heights.begin() + std::ptrdiff_t(heights.size() / 2), heights.end());
    Block block;
    block.glyphHeight = heights[heights.size() / 2];

    l_int32 left = pixGetWidth(binary), top = pixGetHeight(binary), right = 0, bottom = 0;
    for (l_int32 i = 0; i < count; ++i) {
        l_int32 x = 0, y = 0, w = 0, h = 0;
        boxaGetBoxGeometry(boxes.get(), i, &x, &y, &w, &h);
        if (!glyphLike(w, h, pixGetHeight(binary)) || h * 3 < block.glyphHeight * 2 || h * 2 > block.glyphHeight * 3)
            continue;
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + w);
        bottom = std::max(bottom, y + h);
    }
    const l_int32 margin = block.glyphHeight * 2;
    block.x = std::max(0, left - margin);
    block.y = std::max(0, top - margin);
    block.width = std::min(pixGetWidth(binary), right + margin) - block.x;
    block.height = std::min(pixGetHeight(binary), bottom + margin) - block.y;
    return block;
}

// Keeps the shapes of about a glyph's height: specks of noise and the dot in
// a dotted zero go, and so do lines and the edges of a sheet.
[[nodiscard]] PixPtr keepGlyphs(Pix *binary)
{
    PixPtr noSpecks(pixSelectBySize(binary, 0, GlyphHeight / 3, 8, L_SELECT_HEIGHT, L_SELECT_IF_GTE, nullptr));
    if (!noSpecks)
        return nullptr;
    return PixPtr(pixSelectBySize(noSpecks.get(), 0, GlyphHeight * 3, 8, L_SELECT_HEIGHT, L_SELECT_IF_LTE, nullptr));
}

// Every zero redrawn as a plain ring of its own stroke. A dotted or slashed
// zero (DejaVu Sans Mono, Liberation Mono) keeps its dot apart only when
// sharp: blurred, the dot runs into the ring on one side or both, and
// Tesseract reads such a zero as a 1 or not at all, or reads a loose dot as
// one more 0 in a run. A zero is a glyph-sized shape with a hole, at most
// about as wide as tall (no 1 has a hole; two zeros run together are wider).
[[nodiscard]] PixPtr redrawZeros(Pix *binary)
{
    Pixa *partsMade = nullptr;
    const BoxaPtr boxes(pixConnComp(binary, &partsMade, 8));
    const PixaPtr parts(partsMade);
    PixPtr result(pixCopy(nullptr, binary));
    if (!boxes || !parts || !result)
        return nullptr;
    for (l_int32 i = 0; i < boxaGetCount(boxes.get()); ++i) {
        l_int32 x = 0, y = 0, width = 0, height = 0;
        boxaGetBoxGeometry(boxes.get(), i, &x, &y, &width, &height);
        if (height < GlyphHeight / 2 || height > GlyphHeight * 2 || width * 10 > height * 9)
            continue;
        const PixPtr part(pixaGetPix(parts.get(), i, L_CLONE));
        const PixPtr holes(pixHolesByFilling(part.get(), 4));
        l_int32 noHole = 1;
        if (!holes || pixZero(holes.get(), &noHole) != 0 || noHole != 0)
            continue;
        // The stroke from the shape's area and its rim: a stroke of width w
        // and length l has area w·l and a rim of about 2·l pixels. The ring is
        // drawn half as thick again, which read best on pictures of other
        // text than the benchmark's.
        const PixPtr inside(pixErodeBrick(nullptr, part.get(), 3, 3));
        const PixPtr rim(pixSubtract(nullptr, part.get(), inside.get()));
        l_int32 area = 0, rimPixels = 0;
        if (!rim || pixCountPixels(part.get(), &area, nullptr) != 0 ||
            pixCountPixels(rim.get(), &rimPixels, nullptr) != 0)
            continue;
        const int stroke = std::max(1, int(std::lround(3.0 * area / std::max(1, rimPixels))));
        const PixPtr filled(pixOr(nullptr, part.get(), holes.get()));
        const PixPtr hollow(pixErodeBrick(nullptr, filled.get(), 2 * stroke + 1, 2 * stroke + 1));
        const PixPtr ring(pixSubtract(nullptr, filled.get(), hollow.get()));
        if (!ring)
            continue;
        // Out goes the zero with whatever lies in it (a loose dot), in the ring.
        pixRasterop(result.get(), x, y, width, height, PIX_SUBTRACT, filled.get(), 0, 0);
        pixRasterop(result.get(), x, y, width, height, PIX_PAINT, ring.get(), 0, 0);
    }
    return result;
}

} // namespace

PixPtr prepareForReading(Pix *picture)
{
    PixPtr plain = grey(picture);
    if (!plain)
        return nullptr;
    // The background covers most of the picture: dark there means light glyphs.
    l_float32 median = 255;
    if (pixGetRankValueMasked(plain.get(), nullptr, 0, 0, 1, 0.5F, &median, nullptr) == 0 && median < 128)
        pixInvert(plain.get(), plain.get());

    // A first look at the picture's own scale, to find the glyphs' height and
    // where they are.
    const int roughWindow = std::max(15, std::min(pixGetWidth(plain.get()), pixGetHeight(plain.get())) / 60);
    PixPtr rough = binarizeSauvola(plain.get(), roughWindow);
    if (!rough)
        return nullptr;
    Block block = findBlock(rough.get());
    if (block.glyphHeight == 0)
        return nullptr;
    // Sauvola's threshold loses the digits where a photo's light fades
    // (see binarizeMidway); the box is found again with the glyph height known.
    if (const PixPtr midway = binarizeMidway(plain.get(), block.glyphHeight)) {
        if (const Block again = findBlock(midway.get()); again.glyphHeight != 0)
            block = again;
    }

    Box *box = boxCreate(block.x, block.y, block.width, block.height);
    PixPtr cropped(pixClipRectangle(plain.get(), box, nullptr));
    boxDestroy(&box);
    if (!cropped)
        return nullptr;

    float scale = float(GlyphHeight) / float(block.glyphHeight);
    const double scaledPixels = double(block.width) * block.height * double(scale) * double(scale);
    if (scaledPixels > double(MaxPreparedPixels))
        scale *= float(std::sqrt(double(MaxPreparedPixels) / scaledPixels));
    PixPtr scaled(pixScale(cropped.get(), scale, scale));
    if (!scaled)
        return nullptr;

    l_float32 angle = 0;
    l_float32 confidence = 0;
    PixPtr straight(pixFindSkewAndDeskew(scaled.get(), 0, &angle, &confidence));
    if (!straight)
        straight = std::move(scaled);

    PixPtr binary = binarizeMidway(straight.get(), GlyphHeight);
    if (!binary)
        return nullptr;
    binary = redrawZeros(binary.get());
    if (!binary)
        return nullptr;
    PixPtr glyphs = keepGlyphs(binary.get());
    if (!glyphs)
        return nullptr;
    return PixPtr(pixAddBorder(glyphs.get(), GlyphHeight, 0));
}

} // namespace qex::picture
