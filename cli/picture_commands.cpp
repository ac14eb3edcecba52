// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "cli/picture_commands.h"

#include "cli/io.h"
#include "picture/digit_reader.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace qex::cli {
namespace {

// Far beyond any picture of 50 million pixels that a decoder would unpack.
constexpr std::size_t MaxPictureBytes = 256 * BlockSize;

} // namespace

ExitStatus ocr(const Invocation &invocation, Streams streams)
{
    Inputs inputs(invocation.files, streams.input);
    std::optional<picture::DigitReader> reader;
    try {
        reader.emplace();
    } catch (const std::runtime_error &error) {
        throw Failure{Trouble, error.what()};
    }
    Output output(streams.output);
    ExitStatus status = Success;
    std::string bytes;
    bool tooLarge = false;
    inputs.forEachBlock(
        [&](std::size_t, std::string_view block) {
            tooLarge = tooLarge || bytes.size() + block.size() > MaxPictureBytes;
            if (!tooLarge)
                bytes += block;
        },
        [&](std::size_t input) {
            picture::DigitsRead read;
            if (tooLarge)
                read.problem = "die Datei ist für ein Bild zu groß (höchstens 256 MiB)";
            else
                read = reader->read(bytes);
            bytes.clear();
            tooLarge = false;
            if (!read.problem.empty()) {
                output.flush();
                reportError(streams.error, std::string(inputs.name(input)) + ": " + read.problem);
                status = Trouble;
                return;
            }
            output.pending() += read.text;
            output.writeIfFull();
        });
    output.flush();
    return status;
}

} // namespace qex::cli
