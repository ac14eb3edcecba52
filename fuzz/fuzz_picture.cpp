// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Our handling around the picture decoders: any bytes are opened (the header
// checked first) and, when a picture comes out, readied for Tesseract. It
// must end with a picture within the size limits or a German reason, never
// crash or grow without bound. Tesseract itself is left out: it is slow, and
// it only ever sees what the preparation gives it.
#include "fuzz_support.h"

#include "picture/picture_file.h"
#include "picture/preparation.h"

#include <leptonica/allheaders.h>

#include <string_view>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace qex::picture;
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    auto opened = openPicture(bytes);
    if (const auto *problem = std::get_if<std::string>(&opened)) {
        qex::fuzz::require(!problem->empty(), "a picture refused without a reason");
        return 0;
    }
    Pix *picture = std::get<PixPtr>(opened).get();
    qex::fuzz::require(picture != nullptr, "no picture and no reason");
    qex::fuzz::require(std::uint64_t(pixGetWidth(picture)) * std::uint64_t(pixGetHeight(picture)) <= MaxPixels,
                       "a picture beyond the pixel limit");
    if (const PixPtr prepared = prepareForReading(picture)) {
        const auto pixels = std::uint64_t(pixGetWidth(prepared.get())) * std::uint64_t(pixGetHeight(prepared.get()));
        qex::fuzz::require(pixels <= std::uint64_t(MaxPreparedPixels) * 2, "a prepared picture beyond its limit");
    }
    return 0;
}
