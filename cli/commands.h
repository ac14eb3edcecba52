// Runs qex: reads the command line, runs the command, and turns every failure
// into an exit status and one line on standard error. main() only hands over
// the arguments and the three standard descriptors.
#pragma once

#include <span>
#include <string_view>

namespace qex::cli {

struct Streams {
    int input;
    int output;
    int error;
};

[[nodiscard]] int runQex(std::span<const std::string_view> arguments, Streams streams);

} // namespace qex::cli
