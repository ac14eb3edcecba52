// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// A picture file's bytes opened with Leptonica, with what bytes from anywhere
// need first: the header is read and the size checked before anything is
// unpacked, so a small file that claims gigapixels costs nothing. Below the
// digit reader; the fuzz target drives it directly.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

struct Pix;

namespace qex::picture {

struct PixDeleter {
    void operator()(Pix *pix) const noexcept;
};
using PixPtr = std::unique_ptr<Pix, PixDeleter>;

// A 12-megapixel phone photo is common, 50 is a very good camera; beyond that
// the unpacked picture alone would take hundreds of megabytes.
inline constexpr std::uint64_t MaxPixels = 50'000'000;

// The picture, or a German sentence saying why there is none.
[[nodiscard]] std::variant<PixPtr, std::string> openPicture(std::string_view bytes);

// Leptonica and the decoders below it write their complaints to standard
// error; ours are the German ones. Called before any of them is used.
void silenceLibraries() noexcept;

} // namespace qex::picture
