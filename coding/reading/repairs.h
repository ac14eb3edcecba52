// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// A repair as the reading engine gives it out, and the digits after repairs.
// The search (repair.h) finds repairs, the placement (placement.h) settles
// where each goes; both speak of repairs in these terms.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qex {

struct Repair {
    enum class Action { Inserted, Removed, Flipped };

    std::uint64_t position; // 0-based index into the cleaned digits as given;
                            // inserted digits go before the digit there
    Action action;
    std::string digits; // the digits put in or taken out, in stream order;
                        // for a flip the digit it was put right to

    friend bool operator==(const Repair &, const Repair &) = default;
};

// How far a repair of `count` digits moves the groups after it: digits
// taken out count forward; a flip moves nothing.
[[nodiscard]] constexpr int shiftOf(Repair::Action action, unsigned count) noexcept
{
    switch (action) {
    case Repair::Action::Removed: return static_cast<int>(count);
    case Repair::Action::Inserted: return -static_cast<int>(count);
    case Repair::Action::Flipped: return 0;
    }
    return 0;
}

// Digits of the input a repair takes the place of: those taken out, the one
// flipped.
[[nodiscard]] inline std::size_t digitsReplaced(const Repair &repair) noexcept
{
    return repair.action == Repair::Action::Inserted ? 0 : repair.digits.size();
}

// The digits after repair: `digits` with every repair applied.
[[nodiscard]] std::string appliedRepairs(std::string_view digits, const std::vector<Repair> &repairs);

struct RepairedPiece {
    std::string digits;          // the repaired stream, in order
    std::vector<Repair> repairs; // the repairs within it, in order
};

} // namespace qex
