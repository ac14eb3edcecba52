// qex: the decoder on the command line. Everything but the signal set-up
// lives in commands.cpp.
#include "commands.h"

#include <csignal>
#include <string_view>
#include <unistd.h>
#include <vector>

int main(int argc, char **argv)
{
    // A reader that goes away shows up as EPIPE, which ends qex quietly.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    return qex::cli::runQex(arguments, {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO});
}
