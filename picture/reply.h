// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// The picture reader's answer on its standard output, readable by eye:
//
//   digits                     problem
//   01001 11010                keine Ziffern im Bild gefunden
//   00011
//   confidence 93 88 …
//
// with a confidence in percent for each digit in turn.
#pragma once

#include "picture/digits_read.h"

#include <string>
#include <string_view>

namespace qex::picture {

[[nodiscard]] std::string writeReply(const DigitsRead &read);

// A reply that is not one of the two shapes above (a reader that died half
// way, a stray message) comes back as a problem saying so.
[[nodiscard]] DigitsRead readReply(std::string_view reply);

} // namespace qex::picture
