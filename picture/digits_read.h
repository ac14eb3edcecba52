// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// What reading a picture gives: the digits in the picture's lines and groups
// with a confidence each, or why there are none. Shared by the reader, which
// runs in a process of its own, and the programs that start it.
#pragma once

#include <string>
#include <vector>

namespace qex::picture {

struct DigitsRead {
    // The digits as on the picture: the groups of a line separated by one
    // blank, each line ending with a line break. Empty when nothing was read.
    std::string text;
    // For each digit of `text` in turn, how sure the recognizer was, 0 to 1;
    // an unsure digit is the likelier one to be wrong.
    std::vector<float> confidence;
    // Why nothing was read, German, without the file's name; empty when
    // digits were read.
    std::string problem;
};

} // namespace qex::picture
