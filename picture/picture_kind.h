// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Telling a picture from a bitstream by its first bytes, so that every
// command takes either wherever it takes a file. Only signatures that no
// typed or pasted text begins with count: PNG, JPEG, GIF, TIFF, WebP, BMP
// (with its reserved zero bytes) and binary PNM (P4 to P6).
#pragma once

#include <cstddef>
#include <string_view>

namespace qex::picture {

// As many bytes as the longest signature needs.
inline constexpr std::size_t SignatureBytes = 12;

// Far beyond any picture of 50 million pixels that a decoder would unpack.
inline constexpr std::size_t MaxPictureFileBytes = std::size_t{256} << 20U;
inline constexpr std::string_view PictureFileTooLarge = "die Datei ist für ein Bild zu groß (höchstens 256 MiB)";

// `start` is the file's beginning: SignatureBytes of it, or all of a shorter
// file.
[[nodiscard]] bool looksLikePicture(std::string_view start) noexcept;

} // namespace qex::picture
