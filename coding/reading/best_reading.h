// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Repair without being told the reading, as the window offers it: the scan
// picks the reading, the repair works under it, and each repair is placed in
// the repaired text.
#pragma once

#include "reading/repair.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace qex {

struct ReadingRepair {
    Reading reading;
    RepairResult result;
};

// The reading the stream starts in, as the scan finds it; where its start
// reads as nothing, the one the whole stream reads best in; nothing when
// neither looks like text. A damaged stream reads in one reading up to its
// first fault and in another after it, so its start tells its reading even
// where the whole, with a few faults, no longer looks like text on average.
[[nodiscard]] std::optional<Reading> startingReading(std::string_view digits);
// The first digits startingReading looks at stretch by stretch.
extern const std::size_t StartingDigits;

// `digits` repaired under their starting reading; nothing when they have none.
[[nodiscard]] std::optional<ReadingRepair> repairUnderBestReading(std::string_view digits);

// For each of `repairs`, the symbol of the repaired text, read under
// `reading`, at whose group it took place.
[[nodiscard]] std::vector<std::size_t> symbolsOfRepairs(const std::vector<Repair> &repairs, Reading reading);

} // namespace qex
