// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// The bitstream the input memo holds at start: a short German text about the
// tool, encoded, in groups of five with eleven groups a line.
#pragma once

#include <QString>

// The text the sample decodes to.
[[nodiscard]] QString sampleText();
[[nodiscard]] QString sampleBitStream();
