// qex's input and output: named files or standard input read in large
// blocks, standard output written in large blocks, and the failures that end
// a command with a status and one line on standard error.
#pragma once

#include <cstddef>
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

[[nodiscard]] std::string describeError(int errorNumber);

// Writes "qex: message" and a line break; a failing standard error is ignored.
void reportError(int errorDescriptor, std::string_view message);

class Inputs {
public:
    // Checks every file before anything is read, so that a missing one stops
    // the command before it has written a byte. None, or "-", is standard
    // input. Files are then opened one at a time, so any number of them works.
    Inputs(const std::vector<std::string> &names, int standardInput);
    ~Inputs();
    Inputs(const Inputs &) = delete;
    Inputs &operator=(const Inputs &) = delete;

    [[nodiscard]] std::size_t count() const noexcept { return sources_.size(); }
    [[nodiscard]] std::string_view name(std::size_t input) const { return sources_[input].name; }

    // The next block of input `input`; empty at its end. Inputs are read in
    // order: a file is closed at its end.
    [[nodiscard]] std::string_view nextBlock(std::size_t input, std::vector<char> &buffer);

private:
    struct Source {
        std::string name; // as messages show it: a file's name quoted, or "Standardeingabe"
        std::string path; // empty for standard input
        int descriptor;   // -1 while a file is not open
        bool finished = false;
    };

    [[nodiscard]] static int openReadable(const Source &source);
    void close(Source &source) noexcept;

    std::vector<Source> sources_;
};

class Output {
public:
    explicit Output(int descriptor)
        : descriptor_(descriptor)
    {
    }

    // Text for standard output is appended here and goes out in blocks.
    [[nodiscard]] std::string &pending() noexcept { return pending_; }
    void writeIfFull();
    void flush();

private:
    int descriptor_;
    std::string pending_;
};

} // namespace qex::cli
