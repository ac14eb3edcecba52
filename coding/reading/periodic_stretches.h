// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// Stretches of the stream that repeat themselves every two or three groups:
// one letter again and again, a row of single letters, "HA HA HA". Moved by
// a digit or two such a stretch still repeats itself and reads about as
// well, so it is no evidence for a repair, nor against one. The digits are
// compared with the digit a period on as they arrive, and the digits of
// every stretch marked in a ring of bits, so that the search asks in
// constant time whether a group lies in one and how many of the digits
// after a place do not.
#pragma once

#include "reading/digit_window.h"
#include "rules/symbol_code_table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qex {

class PeriodicStretches {
public:
    // Shorter runs of repeated digits are ordinary text ("NENNEN").
    static constexpr std::uint64_t ShortestStretch = 4 * GroupLength;
    static constexpr std::array<unsigned, 2> Periods{2 * GroupLength, 3 * GroupLength};
    // Positions held: a question reaches at most this far behind the digits
    // compared last.
    static constexpr std::uint64_t Reach = 2048;

    // Digits before this have been compared, in every period.
    [[nodiscard]] std::uint64_t scannedTo() const noexcept { return std::min(scans_[0].next, scans_[1].next); }

    // Compares every digit before `upTo` that has a digit a period on. A run
    // still going where the scan stops counts as a stretch up to there.
    void scanTo(std::uint64_t upTo, const DigitWindow &digits)
    {
        for (std::size_t p = 0; p < Periods.size(); ++p) {
            Scan &scan = scans_[p];
            const std::uint64_t period = Periods[p];
            const std::uint64_t comparable = digits.received() >= period ? digits.received() - period : 0;
            const std::uint64_t end = std::min(upTo, comparable);
            if (scan.next >= end)
                continue;
            clearTo(end + period);
            const std::string_view held = digits.from(scan.next, end + period);
            const std::uint64_t first = scan.next;
            // Eight digits at a time: their differences from the digits a
            // period on, a byte each.
            while (scan.next < end) {
                const std::uint64_t count = std::min<std::uint64_t>(8, end - scan.next);
                std::uint64_t here = 0;
                std::uint64_t later = 0;
                std::memcpy(&here, held.data() + (scan.next - first), count);
                std::memcpy(&later, held.data() + (scan.next - first + period), count);
                std::uint64_t differing = here ^ later;
                if constexpr (std::endian::native == std::endian::big)
                    differing = __builtin_bswap64(differing); // the first digit in the lowest byte
                // The run goes on up to the first differing digit.
                const std::uint64_t same =
                    differing == 0 ? count : static_cast<std::uint64_t>(std::countr_zero(differing)) / 8;
                if (scan.next + same - scan.runStart >= ShortestStretch) {
                    mark(std::max(scan.markedTo, scan.runStart), scan.next + same + period);
                    scan.markedTo = scan.next + same + period;
                }
                if (differing != 0)
                    scan.runStart = scan.next + 8 - static_cast<std::uint64_t>(std::countl_zero(differing)) / 8;
                scan.next += count;
            }
        }
    }

    // Whether every digit of [from, to) (at most 64) lies in a stretch found
    // so far.
    [[nodiscard]] bool within(std::uint64_t from, std::uint64_t to) const noexcept
    {
        if (from >= markedTo_)
            return from >= to;
        for (std::uint64_t at = from; at < to; ++at) {
            if ((bits_[(at % Reach) / 64] & (std::uint64_t{1} << (at % 64))) == 0)
                return false;
        }
        return true;
    }

    // Digits in [from, end) outside the stretches found so far.
    [[nodiscard]] std::uint64_t outside(std::uint64_t from, std::uint64_t end) const noexcept
    {
        if (from >= markedTo_)
            return end - from; // as a rule: text holds no such stretch
        std::uint64_t inside = 0;
        for (std::uint64_t at = from; at < end;) {
            const std::uint64_t word = (at % Reach) / 64;
            const unsigned bit = static_cast<unsigned>(at % 64);
            const std::uint64_t count = std::min<std::uint64_t>(64 - bit, end - at);
            const std::uint64_t mask = count == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << count) - 1) << bit;
            inside += static_cast<std::uint64_t>(std::popcount(bits_[word] & mask));
            at += count;
        }
        return end - from - inside;
    }

private:
    struct Scan {
        std::uint64_t next = 0;     // the next digit to compare
        std::uint64_t runStart = 0; // where the digits began to repeat
        std::uint64_t markedTo = 0; // digits of the run marked so far
    };

    void setBit(std::uint64_t at, bool value)
    {
        std::uint64_t &word = bits_[(at % Reach) / 64];
        const std::uint64_t bit = std::uint64_t{1} << (at % 64);
        word = value ? word | bit : word & ~bit;
    }

    // Positions first met are cleared of what they held Reach digits before.
    void clearTo(std::uint64_t to)
    {
        for (; clearedTo_ < to; ++clearedTo_)
            setBit(clearedTo_, false);
    }

    void mark(std::uint64_t from, std::uint64_t to)
    {
        clearTo(to);
        markedTo_ = std::max(markedTo_, to);
        for (std::uint64_t at = from; at < to; ++at)
            setBit(at, true);
    }

    std::array<Scan, Periods.size()> scans_{};
    std::array<std::uint64_t, Reach / 64> bits_{};
    std::uint64_t clearedTo_ = 0;
    std::uint64_t markedTo_ = 0; // no digit from here on is marked
};

} // namespace qex
