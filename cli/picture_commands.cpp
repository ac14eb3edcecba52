// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "cli/picture_commands.h"

#include "cli/io.h"
#include "picture/picture_kind.h"
#include "picture/reader_process.h"

#include <string>

namespace qex::cli {

// Reads the digits off pictures: each input is gathered whole, since blocks cut it anywhere, and
// goes to the picture reader at its end. The two callbacks share bytes and tooLarge, which the
// second resets for the next input. A picture without digits sets Trouble but does not stop the
// rest.
ExitStatus ocr(const Invocation &invocation, Streams streams)
{
    Inputs inputs(invocation.files, streams.input);
    Output output(streams.output);
    ExitStatus status = Success;
    std::string bytes;
    bool tooLarge = false;
    const std::string reader = picture::readerForThisProgram();
    inputs.forEachBlock(
        [&](std::size_t, std::string_view block) {
            tooLarge = tooLarge || bytes.size() + block.size() > picture::MaxPictureFileBytes;
            if (!tooLarge)
                bytes += block;
        },
        [&](std::size_t input) {
            picture::DigitsRead read;
            if (tooLarge)
                read.problem = picture::PictureFileTooLarge;
            else
                read = picture::readWithReader(reader, bytes);
            bytes.clear();
            tooLarge = false;
            if (!read.problem.empty()) {
                // Text of earlier pictures goes out first, so output and messages keep the order
                // of the inputs.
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
