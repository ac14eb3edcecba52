// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// qex: the decoder on the command line. Everything but the process set-up
// starts in run_qex.cpp.
#include "cli/run_qex.h"
#include "cli/io.h"

#include <csignal>
#include <span>
#include <unistd.h>

int main(int argc, char **argv)
{
    // A reader that goes away shows up as EPIPE, which ends qex quietly.
    std::signal(SIGPIPE, SIG_IGN);
    if (!qex::cli::openMissingStandardDescriptors())
        return qex::cli::Trouble;
    return qex::cli::runQex(std::span(argv + 1, argv + argc), {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO});
}
