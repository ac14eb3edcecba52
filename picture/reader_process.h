// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Pictures are read by qex-read-picture, a program of its own beside qex:
// the recognizer and its image decoders load only when a picture comes, a
// picture that crashes or floods a decoder takes down that process alone, and
// its memory and time are bounded from outside.
#pragma once

#include "picture/digits_read.h"

#include <cstddef>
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

// How long the reader may take before it is stopped.
inline constexpr int ReaderTimeoutSeconds = 60;

// The most of the reader's answer that is kept: it holds a few bytes a
// digit, and a picture of 50 million pixels holds far fewer than a million
// digits.
inline constexpr std::size_t MaxReplyBytes = std::size_t{64} << 20U;

// Whether a program that can be started lies at `readerPath`.
[[nodiscard]] bool readerExists(const std::string &readerPath);

// How a run of the reader ended, for readWithReader and for the window,
// which starts the reader its own way.
enum class ReaderEnd {
    Answered,   // it ended with status 0
    Missing,    // nothing to start at its path
    NotStarted, // it could not be started
    Failed,     // it ended with another status, or was killed
    TooSlow,    // it was stopped after the time it had
};

// What a run of the reader gives: its `reply` read when it answered, else
// the problem saying how it ended.
[[nodiscard]] DigitsRead outcomeOf(ReaderEnd end, std::string_view reply, int timeoutSeconds = ReaderTimeoutSeconds);

// Starts the reader at `readerPath`, hands it `bytes` and waits for its
// answer, at most `timeoutSeconds`. A reader that is missing, fails or takes
// too long gives a problem saying so.
[[nodiscard]] DigitsRead readWithReader(const std::string &readerPath, std::string_view bytes,
                                        int timeoutSeconds = ReaderTimeoutSeconds);

} // namespace qex::picture
