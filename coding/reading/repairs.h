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
    enum class Action { Inserted, Removed };

    std::uint64_t position; // 0-based index into the cleaned digits as given;
                            // inserted digits go before the digit there
    Action action;
    std::string digits; // the digits put in or taken out, in stream order

    friend bool operator==(const Repair &, const Repair &) = default;
};

// How far a repair of `count` digits moves the groups after it: digits
// taken out count forward.
[[nodiscard]] constexpr int shiftOf(Repair::Action action, unsigned count) noexcept
{
    return action == Repair::Action::Removed ? static_cast<int>(count) : -static_cast<int>(count);
}

// The digits after repair: `digits` with every repair applied.
[[nodiscard]] std::string appliedRepairs(std::string_view digits, const std::vector<Repair> &repairs);

struct RepairedPiece {
    std::string digits;          // the repaired stream, in order
    std::vector<Repair> repairs; // the repairs within it, in order
};

} // namespace qex
