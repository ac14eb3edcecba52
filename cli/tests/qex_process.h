// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Runs the built qex in a child process with standard input from a file and
// standard output and error caught in files, so nothing can deadlock.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace qex::testing_support {

enum class StandardOutput {
    Caught,
    FullDevice,
    ClosedPipe,        // nobody reads
    ReaderTakesOneByte // like "| head -c1": one byte is read, then the pipe closed
};

// How qex is started, beyond its arguments and standard input.
struct Setting {
    StandardOutput output = StandardOutput::Caught;
    int closedDescriptor = -1;       // 0, 1 or 2: that standard descriptor is closed in qex
    unsigned addressSpaceKiB = 0;    // a limit on qex's address space; 0 for none
    std::chrono::seconds deadline{}; // qex is killed (SIGKILL) if it runs longer; 0 for none
    bool errorToFullDevice = false;  // standard error goes to /dev/full, and nothing is caught
    std::string temporaryFolder{};   // TMPDIR for qex; empty: as the tests have it
};

struct Finished {
    int status;      // the exit status, or 128 + the signal that ended qex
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
    Finished run(const std::vector<std::string> &arguments, const std::string &input, const Setting &setting) const;

private:
    std::string folder_;
};

} // namespace qex::testing_support
