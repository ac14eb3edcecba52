// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// Stretches of the stream that repeat themselves every two or three groups:
// one letter again and again, a row of single letters, "HA HA HA". Moved by
// a digit or two such a stretch still repeats itself and reads about as
// well, so it is no evidence for a repair before it. The repair asks how
// many digits after a place lie outside such stretches; they are found as
// the digits arrive, each digit compared with the digit a period on.
#pragma once

#include "reading/digit_window.h"
#include "rules/symbol_code_table.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

namespace qex {

class PeriodicStretches {
public:
    // Shorter runs of repeated digits are ordinary text ("NENNEN").
    static constexpr std::uint64_t ShortestStretch = 4 * GroupLength;
    static constexpr std::array<unsigned, 2> Periods{2 * GroupLength, 3 * GroupLength};

    // Digits before this have been compared, in every period.
    [[nodiscard]] std::uint64_t scannedTo() const noexcept { return std::min(scans_[0].next, scans_[1].next); }

    // Compares every digit before `upTo` that has a digit a period on.
    void scanTo(std::uint64_t upTo, const DigitWindow &digits)
    {
        for (std::size_t p = 0; p < Periods.size(); ++p) {
            Scan &scan = scans_[p];
            const std::uint64_t period = Periods[p];
            const std::uint64_t comparable = digits.received() >= period ? digits.received() - period : 0;
            for (; scan.next < std::min(upTo, comparable); ++scan.next) {
                if (digits.at(scan.next) == digits.at(scan.next + period))
                    continue;
                if (scan.next - scan.runStart >= ShortestStretch)
                    closed_.push_back({scan.runStart, scan.next + period});
                scan.runStart = scan.next + 1;
            }
        }
    }

    // Digits in [from, end) outside the stretches found so far; a run still
    // going where the scan stopped counts as a stretch up to there.
    [[nodiscard]] std::uint64_t outside(std::uint64_t from, std::uint64_t end) const
    {
        std::vector<Stretch> &inside = scratch_;
        inside.clear();
        const auto keep = [&](Stretch s) {
            s = {std::max(s.begin, from), std::min(s.end, end)};
            if (s.begin < s.end)
                inside.push_back(s);
        };
        for (const Stretch &s : closed_)
            keep(s);
        for (std::size_t p = 0; p < Periods.size(); ++p) {
            if (scans_[p].next - scans_[p].runStart >= ShortestStretch)
                keep({scans_[p].runStart, scans_[p].next + Periods[p]});
        }
        std::sort(inside.begin(), inside.end(), [](Stretch a, Stretch b) { return a.begin < b.begin; });
        std::uint64_t covered = 0;
        std::uint64_t reached = from;
        for (const Stretch &s : inside) {
            if (s.end > reached) {
                covered += s.end - std::max(s.begin, reached);
                reached = s.end;
            }
        }
        return end - from - covered;
    }

    // Stretches that end before `position` are no longer asked about.
    void forgetBefore(std::uint64_t position)
    {
        while (!closed_.empty() && closed_.front().end <= position)
            closed_.pop_front();
    }

private:
    struct Stretch {
        std::uint64_t begin;
        std::uint64_t end;
    };
    struct Scan {
        std::uint64_t next = 0;     // the next digit to compare
        std::uint64_t runStart = 0; // where the digits began to repeat
    };

    std::array<Scan, Periods.size()> scans_{};
    std::deque<Stretch> closed_;
    mutable std::vector<Stretch> scratch_;
};

} // namespace qex
