// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// The repairs on every path the search still follows, as a tree: each
// decision points to the one before it on its path, and the root stands
// for everything already given out. Paths the search drops leave their
// decisions behind until compact() keeps only what live paths hold.
#pragma once

#include "reading/reading.h"
#include "reading/repairs.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace qex {

class RepairDecisions {
public:
    static constexpr std::uint32_t Root = 0;
    static constexpr std::uint64_t NoPosition = std::numeric_limits<std::uint64_t>::max();

    struct Decision {
        std::uint64_t position = NoPosition; // the root's: the last repair given out
        std::uint32_t previous = Root;
        Repair::Action action = Repair::Action::Inserted;
        std::uint8_t count = 0;
        std::uint8_t digits = 0; // inserted digits, first in the highest bit
    };

    RepairDecisions() { decisions_.push_back({}); }

    [[nodiscard]] std::uint32_t add(const Decision &decision)
    {
        decisions_.push_back(decision);
        return static_cast<std::uint32_t>(decisions_.size() - 1);
    }

    [[nodiscard]] const Decision &operator[](std::uint32_t id) const { return decisions_[id]; }
    [[nodiscard]] std::size_t size() const noexcept { return decisions_.size(); }

    // The last decision on `last`'s path that lies before `cut` (Root: none
    // since the last given out).
    [[nodiscard]] std::uint32_t lastBefore(std::uint32_t last, std::uint64_t cut) const
    {
        while (last != Root && decisions_[last].position >= cut)
            last = decisions_[last].previous;
        return last;
    }

    // The repairs on `last`'s path before `cut`, oldest first.
    [[nodiscard]] std::vector<Repair> pathBefore(std::uint32_t last, std::uint64_t cut) const
    {
        std::vector<Repair> path;
        for (std::uint32_t d = lastBefore(last, cut); d != Root; d = decisions_[d].previous) {
            const Decision &decision = decisions_[d];
            path.push_back({decision.position, decision.action, digitText(decision.digits, decision.count)});
        }
        return {path.rbegin(), path.rend()};
    }

    // Whether a repair at `at` that moves the groups by `shift` digits
    // brings back an offset that `last`'s path left less than `within`
    // digits before.
    [[nodiscard]] bool bringsBackOffset(std::uint32_t last, std::uint64_t at, int shift, std::uint64_t within) const
    {
        for (std::uint32_t d = last; decisions_[d].position != NoPosition && at < decisions_[d].position + within;
             d = decisions_[d].previous) {
            shift += shiftOf(decisions_[d].action, decisions_[d].count);
            if (shift % static_cast<int>(GroupLength) == 0)
                return true;
            if (d == Root)
                break;
        }
        return false;
    }

    // Keeps only the decisions since `cut` on the paths that `forEachLive`
    // hands over (each as a reference to its last decision, which it
    // renumbers); `committed` becomes the root.
    template <typename ForEachLive>
    void compact(std::uint32_t committed, std::uint64_t cut, const ForEachLive &forEachLive)
    {
        constexpr std::uint32_t Unseen = std::numeric_limits<std::uint32_t>::max();
        Decision root = decisions_[committed];
        root.previous = Root;
        std::vector<Decision> kept{root};
        renumbered_.assign(decisions_.size(), Unseen);
        renumbered_[Root] = Root;
        renumbered_[committed] = Root;
        const auto keep = [&](auto &self, std::uint32_t d) -> std::uint32_t {
            if (renumbered_[d] != Unseen)
                return renumbered_[d];
            if (decisions_[d].position < cut)
                return renumbered_[d] = Root;
            const std::uint32_t previous = self(self, decisions_[d].previous);
            Decision copy = decisions_[d];
            copy.previous = previous;
            kept.push_back(copy);
            return renumbered_[d] = static_cast<std::uint32_t>(kept.size() - 1);
        };
        forEachLive([&](std::uint32_t &last) { last = keep(keep, last); });
        decisions_ = std::move(kept);
    }

private:
    std::vector<Decision> decisions_;
    std::vector<std::uint32_t> renumbered_;
};

} // namespace qex
