// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Our handling around the picture decoders: any bytes are opened (the header
// checked first) and, when a picture comes out, readied for Tesseract. It
// must end with a picture within the size limits or a German reason, never
// crash or grow without bound. Tesseract itself is left out: it is slow, and
// it only ever sees what the preparation gives it. The same bytes, taken as
// the reader's reply, must give digits that read back the same or a reason.
#include "fuzz_support.h"

#include "picture/picture_file.h"
#include "picture/preparation.h"
#include "picture/reply.h"

#include <leptonica/allheaders.h>

#include <string_view>
#include <variant>

namespace {

void checkReply(std::string_view bytes)
{
    using namespace qex::picture;
    const DigitsRead read = readReply(bytes);
    qex::fuzz::require(read.problem.empty() != read.text.empty(), "a reply with both digits and a reason, or neither");
    if (!read.problem.empty())
        return;
    qex::fuzz::require(read.text.find_first_not_of("01 \n") == std::string::npos, "a reply with more than digits");
    const DigitsRead again = readReply(writeReply(read));
    qex::fuzz::require(again.text == read.text && again.confidence == read.confidence, "a reply that reads back otherwise");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace qex::picture;
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    checkReply(bytes);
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
