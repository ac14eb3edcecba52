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
// varies, follows a shadow across a photo where one threshold would not.
[[nodiscard]] PixPtr binarize(Pix *greyPicture, int halfWindow)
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
    PixPtr rough = binarize(plain.get(), roughWindow);
    if (!rough)
        return nullptr;
    const Block block = findBlock(rough.get());
    if (block.glyphHeight == 0)
        return nullptr;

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

    PixPtr binary = binarize(straight.get(), GlyphHeight * 2 / 3);
    if (!binary)
        return nullptr;
    PixPtr glyphs = keepGlyphs(binary.get());
    if (!glyphs)
        return nullptr;
    return PixPtr(pixAddBorder(glyphs.get(), GlyphHeight, 0));
}

} // namespace qex::picture
