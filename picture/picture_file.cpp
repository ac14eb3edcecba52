// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "picture/picture_file.h"

#include <leptonica/allheaders.h>

namespace qex::picture {

namespace {

// Whether a PNG's chunks run to its end chunk within the bytes. libpng would
// find a cut-off file too, but only after writing its own complaint to
// standard error.
[[nodiscard]] bool pngComplete(std::string_view bytes)
{
    constexpr std::size_t Signature = 8;
    constexpr std::size_t Framing = 12; // length, type and checksum
    std::size_t at = Signature;
    while (bytes.size() - at >= Framing) {
        std::uint32_t length = 0;
        for (std::size_t i = 0; i < 4; ++i)
            length = (length << 8U) | static_cast<unsigned char>(bytes[at + i]);
        if (bytes.substr(at + 4, 4) == "IEND")
            return true;
        if (length > bytes.size() - at - Framing)
            return false;
        at += Framing + length;
    }
    return false;
}

// The same for a JPEG: its end marker after the start of its last scan
// (inside a scan, a 0xFF byte is always followed by 0 or a restart marker).
[[nodiscard]] bool jpegComplete(std::string_view bytes)
{
    const std::size_t lastScan = bytes.rfind("\xFF\xDA");
    const std::size_t end = bytes.rfind("\xFF\xD9");
    return lastScan != std::string_view::npos && end != std::string_view::npos && end > lastScan;
}

} // namespace

void PixDeleter::operator()(Pix *pix) const noexcept
{
    pixDestroy(&pix);
}

void silenceLibraries() noexcept
{
    setMsgSeverity(L_SEVERITY_NONE);
}

std::variant<PixPtr, std::string> openPicture(std::string_view bytes)
{
    silenceLibraries();
    if (bytes.empty())
        return std::string("die Datei ist leer");
    const auto *data = reinterpret_cast<const l_uint8 *>(bytes.data());
    l_int32 format = IFF_UNKNOWN;
    if (findFileFormatBuffer(data, &format) != 0 || format == IFF_UNKNOWN)
        return std::string("kein Bild in einem bekannten Format (PNG, JPEG, TIFF, GIF, BMP, WebP, PNM)");

    l_int32 width = 0;
    l_int32 height = 0;
    l_int32 bitsPerSample = 0;
    l_int32 samplesPerPixel = 0;
    if (pixReadHeaderMem(data, bytes.size(), &format, &width, &height, &bitsPerSample, &samplesPerPixel, nullptr) !=
            0 ||
        width <= 0 || height <= 0)
        return std::string("das Bild ist beschädigt: sein Kopf ist nicht lesbar");
    const auto pixels = std::uint64_t(std::uint32_t(width)) * std::uint32_t(height);
    if (pixels > MaxPixels)
        return "das Bild ist mit " + std::to_string(width) + " × " + std::to_string(height) +
               " Bildpunkten zu groß (höchstens 50 Millionen)";

    if ((format == IFF_PNG && !pngComplete(bytes)) || (format == IFF_JFIF_JPEG && !jpegComplete(bytes)))
        return std::string("das Bild ist unvollständig: die Datei endet vor dem Ende des Bildes");
    PixPtr pix(pixReadMem(data, bytes.size()));
    if (!pix)
        return std::string("das Bild ist beschädigt oder unvollständig");
    // The decoder may read other dimensions than the header claimed.
    if (std::uint64_t(std::uint32_t(pixGetWidth(pix.get()))) * std::uint32_t(pixGetHeight(pix.get())) > MaxPixels)
        return std::string("das Bild ist zu groß (höchstens 50 Millionen Bildpunkte)");
    return pix;
}

} // namespace qex::picture
