// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// Where exactly a repair goes, and which digits it puts in. The search finds
// about where digits were lost or added, but reads the groups there with
// triples alone: of the symbols a lost digit could have made, it often takes
// one as likely as the true one, and its place can be a group or more off.
// Here every repair of the same kind and size within PlacementReach digits
// is tried on the text around it, and the one whose text reads best to the
// long-context model, and then to the word model (in qex's own alphabet),
// is taken. All of them move the reading by the same digits, so the text
// beyond stays the same.
#pragma once

#include "reading/context_model.h"
#include "reading/repairs.h"
#include "reading/word_model.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace qex {

struct RepairSurroundings {
    std::string_view digits;       // the input's digits around the repair, no other repair among them
    std::uint64_t begin = 0;       // the index of digits[0] in the input
    std::uint64_t movableFrom = 0; // the repair may not move before this index
    unsigned skip = 0;             // digits before the first whole group of `digits` (0 to 4)
};

// Digits a repair may move either way.
inline constexpr std::uint64_t PlacementReach = 34;
// Symbols read past those for the words there (most words are shorter).
inline constexpr std::uint64_t PlacementWordReach = 16;
// Digits the placement reads on each side of a repair: as far as it may
// move, the long contexts before the first place tried and after the
// last, and the words they are in.
inline constexpr std::uint64_t PlacementReads =
    PlacementReach + (ContextModel::LongestContext + 1 + PlacementWordReach) * GroupLength;

struct DigitSpan {
    std::uint64_t begin = 0;
    std::uint64_t end = 0; // one past the last
};

// The digits of the input around `repair` that its placement reads, as far
// as the input reaches back; where the stream ends, or another repair
// lies, the caller cuts the span shorter.
[[nodiscard]] constexpr DigitSpan digitsReadToPlace(const Repair &repair) noexcept
{
    return {repair.position - std::min(repair.position, PlacementReads),
            repair.position + repair.digits.size() + PlacementReads};
}

// The repair of the same kind and size as `repair`, within PlacementReach
// digits of it, whose text reads best, by its words too where `words` is
// given; `repair` itself unless another reads better.
[[nodiscard]] Repair bestPlacement(const Repair &repair, const RepairSurroundings &around, unsigned transform,
                                   const ContextModel &model, const WordModel *words = nullptr);

} // namespace qex
