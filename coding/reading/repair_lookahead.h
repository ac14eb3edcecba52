// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// How well the next groups read from a position on, in that position's
// offset. The search tries a repair only where the offset it leads to reads
// better over the next groups than the offset it leaves: clean text never
// pays for the candidates, and after a fault the new offset shows at once.
// Each position's pair score (its group after the group before it) is
// worked out once, as its digits arrive, and kept in a ring.
#pragma once

#include "reading/digit_window.h"
#include "reading/reading.h"
#include "reading/text_model.h"

#include <array>
#include <cstdint>
#include <limits>

namespace qex {

class RepairLookahead {
public:
    static constexpr unsigned Groups = 8;
    static constexpr unsigned Digits = Groups * GroupLength;

    // Scores pairs as `tables` do under `transform`.
    void start(const LanguageTables &tables, unsigned transform)
    {
        for (unsigned window = 0; window <= PairMask; ++window) {
            pairTable_[window] =
                static_cast<std::int16_t>(pairScore(tables, CodeValueUnder[transform][window >> GroupLength],
                                                    CodeValueUnder[transform][window & (SymbolCount - 1)]));
        }
    }

    // Scores every position before `upTo` whose group has arrived.
    void scoreUpTo(std::uint64_t upTo, const DigitWindow &digits)
    {
        while (scoredTo_ < upTo && scoredTo_ + GroupLength <= digits.received()) {
            const std::uint64_t at = scoredTo_;
            for (; shiftedTo_ < at + GroupLength; ++shiftedTo_)
                window_ = ((window_ << 1U) | (static_cast<unsigned>(digits.at(shiftedTo_)) & 1U)) & PairMask;
            pairScores_[at % Ring] = pairTable_[window_];
            ++scoredTo_;
        }
    }

    // The score of the next Groups groups from `at` on, as far as scored.
    [[nodiscard]] long at(std::uint64_t at)
    {
        Cached &cached = cache_[at % Ring];
        if (cached.position == at)
            return cached.score;
        long score = 0;
        for (unsigned g = 0; g < Groups && at + g * GroupLength < scoredTo_; ++g)
            score += pairScores_[(at + g * GroupLength) % Ring];
        cached = {at, score};
        return score;
    }

    // The first digit the look-ahead has yet to read.
    [[nodiscard]] std::uint64_t readTo() const noexcept { return shiftedTo_; }

private:
    static constexpr unsigned PairMask = (1U << (2 * GroupLength)) - 1;
    // Positions from the one expanded to as far as a step and the
    // look-ahead after it read.
    static constexpr unsigned Ring = 64;
    static_assert(Ring >= GroupLength + 2 + Digits);

    struct Cached {
        std::uint64_t position = std::numeric_limits<std::uint64_t>::max();
        long score = 0;
    };

    std::array<std::int16_t, PairMask + 1> pairTable_{};
    std::array<long, Ring> pairScores_{};
    std::array<Cached, Ring> cache_{};
    std::uint64_t scoredTo_ = 0;
    std::uint64_t shiftedTo_ = 0;
    unsigned window_ = 0;
};

} // namespace qex
