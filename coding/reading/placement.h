// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// Where exactly a repair goes, and which digits it puts in. The search finds
// about where digits were lost or added, but reads the groups there with
// triples alone: of the symbols a lost digit could have made, it often takes
// one as likely as the true one, and its place can be a group or more off.
// Here every repair of the same kind and size within PlacementReach digits
// is tried on the text around it, and the one whose text reads best to the
// long-context model is taken. All of them move the reading by the same
// digits, so the text beyond stays the same.
#pragma once

#include "reading/context_model.h"
#include "reading/repair.h"

#include <cstdint>
#include <string_view>

namespace qex {

struct RepairSurroundings {
    std::string_view digits;   // the input's digits around the repair, no other repair among them
    std::uint64_t begin = 0;   // the index of digits[0] in the input
    std::uint64_t movableFrom = 0; // the repair may not move before this index
    unsigned skip = 0;         // digits before the first whole group of `digits` (0 to 4)
};

// Digits a repair may move either way.
inline constexpr std::uint64_t PlacementReach = 24;
// Digits of context the text around a repair is read with: the long
// contexts before the first place tried, and after the last.
inline constexpr std::uint64_t PlacementContext = (ContextModel::LongestContext + 1) * GroupLength;

// The repair of the same kind and size as `repair`, within PlacementReach
// digits of it, whose text reads best; `repair` itself unless another reads
// better.
[[nodiscard]] Repair bestPlacement(const Repair &repair, const RepairSurroundings &around, unsigned transform,
                                   const ContextModel &model);

} // namespace qex
