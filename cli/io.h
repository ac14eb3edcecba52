// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// qex's input and output: named files or standard input read in large
// blocks, standard output written in large blocks, and the failures that end
// a command with a status and one line on standard error.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qex::cli {

inline constexpr std::size_t BlockSize = std::size_t{1} << 20U;

enum ExitStatus : int { Success = 0, NotEncodable = 1, Trouble = 2 };

// Thrown to end a command; `message` is German, without the program name.
struct Failure {
    ExitStatus status;
    std::string message;
};

// Thrown when whoever reads standard output has gone: the command ends
// quietly.
struct OutputClosed {};

// A German sentence for any error number; numbers without one of their own
// are named.
[[nodiscard]] std::string describeError(int errorNumber);

// Writes "qex: message" and a line break; a failing standard error is ignored.
// Allocates nothing, so it can report running out of memory.
void reportError(int errorDescriptor, std::string_view message) noexcept;
// The same for a line that is part of a command's output (repair's report
// of each repair): false when it could not be written whole.
[[nodiscard]] bool writeReport(int errorDescriptor, std::string_view message) noexcept;

// Opens /dev/null in place of any of descriptors 0 to 2 that is closed, so
// that no file qex opens takes their place, and the wrong way round (standard
// input for writing, output and error for reading): using one then fails
// with EBADF, as it would have, and is reported. False if that fails.
[[nodiscard]] bool openMissingStandardDescriptors() noexcept;

// Whether a file that begins as a picture does (PNG, JPEG, TIFF, BMP …) is
// read off the picture, its digits in place of its bytes.
enum class Pictures : bool { AsBytes, Read };

class Inputs {
public:
    // Checks every file before anything is read, so that a missing one stops
    // the command before it has written a byte: it must exist, be readable and
    // be no directory. The check opens nothing; each file is opened once, when
    // its turn comes, so any number of them works and a named pipe's writer is
    // met only by the read that consumes it. None, or "-", is standard input.
    Inputs(const std::vector<std::string> &names, int standardInput, Pictures pictures = Pictures::AsBytes);
    ~Inputs();
    Inputs(const Inputs &) = delete;
    Inputs &operator=(const Inputs &) = delete;

    [[nodiscard]] std::size_t count() const noexcept { return sources_.size(); }
    [[nodiscard]] std::string_view name(std::size_t input) const { return sources_[input].name; }
    // How sure the reader was of each digit read off input `input`, 0 to 1,
    // by the digit's index among them; none unless the input is a picture
    // that has been read. Valid while the inputs live.
    [[nodiscard]] std::span<const float> confidence(std::size_t input) const { return sources_[input].confidence; }

    // Reads the inputs in order, block by block: each block goes to
    // `takeBlock` with the index of its input, valid until it returns; after
    // an input's last block, its index goes to `endInput`, if given. A file is
    // closed at its end. A picture is handed on as the digits read off it, in
    // one block; one without digits ends the command with its reason.
    void forEachBlock(const std::function<void(std::size_t input, std::string_view block)> &takeBlock,
                      const std::function<void(std::size_t input)> &endInput = {});

private:
    struct Source {
        std::string name; // as messages show it: a file's name quoted, or "Standardeingabe"
        std::string path; // empty for standard input
        int descriptor;   // -1 while a file is not open
        bool finished = false;
        std::vector<float> confidence{}; // of a picture's digits, once read
    };

    [[noreturn]] static void failToOpen(const Source &source, int errorNumber);
    static void check(const Source &source);
    [[nodiscard]] static int openReadable(const Source &source);
    void close(Source &source) noexcept;
    // The next block of input `input`; empty at its end.
    [[nodiscard]] std::string_view nextBlock(std::size_t input, std::vector<char> &buffer);
    // The input's first block, or more of it than one read gave where that
    // was too short to tell a picture by.
    [[nodiscard]] std::string_view firstBlock(std::size_t input, std::vector<char> &buffer, std::string &start);
    // The digits on the picture that `start` begins, read to its end.
    [[nodiscard]] std::string digitsOnPicture(std::size_t input, std::string_view start, std::vector<char> &buffer);

    std::vector<Source> sources_;
    Pictures pictures_;
};

class Output {
public:
    explicit Output(int descriptor)
        : descriptor_(descriptor)
    {
    }

    // Text for standard output is appended here and goes out in blocks.
    [[nodiscard]] std::string &pending() noexcept { return pending_; }
    // Whether any text was written or is pending.
    [[nodiscard]] bool holdsText() const noexcept { return wroteText_ || !pending_.empty(); }
    void writeIfFull();
    void flush();
    // For a command that fails anyway: writes what is pending and ignores a
    // failing write, so that the first failure is the one reported.
    void flushBeforeFailing() noexcept;

private:
    // 0, or the errno of the write that failed.
    [[nodiscard]] int writePending() noexcept;

    int descriptor_;
    std::string pending_;
    bool wroteText_ = false;
};

} // namespace qex::cli
