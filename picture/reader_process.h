// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Pictures are read by qex-read-picture, a program of its own beside qex:
// the recognizer and its image decoders load only when a picture comes, a
// picture that crashes or floods a decoder takes down that process alone, and
// its memory and time are bounded from outside.
#pragma once

#include "picture/digits_read.h"

#include <string>
#include <string_view>

namespace qex::picture {

inline constexpr std::string_view ReaderName = "qex-read-picture";

// Where the reader lies for a program at `executablePath`: in
// ../libexec/qex/ from the program's folder, installed as in the build tree.
[[nodiscard]] std::string readerBeside(std::string_view executablePath);

// The same for the running program (from /proc/self/exe); empty when that
// cannot be told.
[[nodiscard]] std::string readerForThisProgram();

// Starts the reader at `readerPath`, hands it `bytes` and waits for its
// answer, at most `timeoutSeconds`. A reader that is missing, fails or takes
// too long gives a problem saying so.
[[nodiscard]] DigitsRead readWithReader(const std::string &readerPath, std::string_view bytes,
                                        int timeoutSeconds = 60);

} // namespace qex::picture
