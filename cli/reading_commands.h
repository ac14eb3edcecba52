// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// The commands that read damaged streams: scan ranks the 20 readings, repair
// mends lost and stray digits; and decode and tally under a reading other
// than the plain one. The engine is qex_reading; this only reads, reports
// and writes.
#pragma once

#include "arguments.h"
#include "commands.h"

namespace qex::cli {

void scan(const Invocation &invocation, Streams streams);
void repair(const Invocation &invocation, Streams streams);

// decode and tally under invocation.reading.
void decodeUnderReading(const Invocation &invocation, Streams streams);
void tallyUnderReading(const Invocation &invocation, Streams streams);

} // namespace qex::cli
