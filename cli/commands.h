// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// The commands that take the stream as it is: decode and tally read it under
// one reading, encode turns text into it. scan and repair, for damaged
// streams, are in reading_commands.h; runQex picks the command.
#pragma once

#include "cli/arguments.h"
#include "cli/command_support.h"

namespace qex::cli {

void decode(const Invocation &invocation, Streams streams);
void tally(const Invocation &invocation, Streams streams);
void encode(const Invocation &invocation, Streams streams);

} // namespace qex::cli
