// Runs the built qex in a child process with standard input from a file and
// standard output and error caught in files, so nothing can deadlock.
#pragma once

#include <string>
#include <vector>

namespace qex::testing_support {

enum class StandardOutput {
    Caught,
    FullDevice,
    ClosedPipe,        // nobody reads
    ReaderTakesOneByte // like "| head -c1": one byte is read, then the pipe closed
};

struct Finished {
    int status; // the exit status, or 128 + the signal that ended qex
    std::string out; // caught, or the byte taken
    std::string err;
};

// A fresh folder for one test's files, removed with it.
class Scratch {
public:
    Scratch();
    ~Scratch();
    Scratch(const Scratch &) = delete;
    Scratch &operator=(const Scratch &) = delete;

    // Writes `content` to a file in the folder and returns its path.
    std::string file(const std::string &name, const std::string &content) const;
    [[nodiscard]] const std::string &folder() const noexcept { return folder_; }

    Finished run(const std::vector<std::string> &arguments, const std::string &input = "",
                 StandardOutput output = StandardOutput::Caught) const;

private:
    std::string folder_;
};

} // namespace qex::testing_support
