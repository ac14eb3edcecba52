// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// The commands that read damaged streams: scan ranks the 20 readings, repair
// mends lost and stray digits. The engine is coding/reading; this only
// reads, reports and writes.
#pragma once

#include "cli/arguments.h"
#include "cli/command_support.h"

namespace qex::cli {

void scan(const Invocation &invocation, Streams streams);
void repair(const Invocation &invocation, Streams streams);

} // namespace qex::cli
