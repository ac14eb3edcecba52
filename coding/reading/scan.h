// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// The scan scores all 20 readings of a stream under every alphabet in one
// pass and ranks them. At each digit the ten digits ending there hold, for
// exactly one offset, the previous group and the current one; the scan
// counts how often each such pair of groups was written, together with the
// telegraph shift in effect under each of the four transforms. The ranking
// weighs those counts with every alphabet's pair costs, so the pass itself
// costs one count a digit, whatever the alphabets; memory stays the same
// whatever the length.
#pragma once

#include "reading/reading.h"
#include "reading/text_model.h"

#include "rules/alphabets.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qex {

struct ReadingScore {
    Reading reading;
    double score = 0; // bits per symbol against random symbols, the better language's
    Language language = Language::German;
    std::uint64_t symbols = 0; // whole groups under this reading
    std::string text;          // the text of the first PreviewLength groups
};

class Scanner {
public:
    static constexpr std::size_t PreviewLength = 60;

    // Scores the readings under every alphabet, or under those given.
    Scanner();
    explicit Scanner(std::span<const Alphabet> alphabets);

    // Takes the next cleaned digits ("0" and "1" only).
    void feed(std::string_view digits);
    // Takes the next raw bytes and keeps only their digits: the fast path for
    // large streams. A scanner is fed either cleaned digits or raw bytes.
    void cleanAndFeed(std::string_view raw);

    // All readings under the alphabets scanned, best first; readings
    // without a whole group come last.
    [[nodiscard]] std::vector<ReadingScore> ranking() const;

    [[nodiscard]] std::uint64_t digitCount() const noexcept { return digitCount_ + decoder_.pendingDigits(); }

private:
    // [offset][shifts][window]: shifts holds, for each transform, whether
    // the telegraph's figures shift is in effect for the window's second group.
    static constexpr std::size_t ShiftStates = 1U << TransformCount;
    static constexpr std::size_t Windows = 1U << (2 * GroupLength);
    static constexpr std::size_t CountsPerOffset = ShiftStates * Windows;

    // Counts `window`, which ends a group of `offset`, under the shifts in
    // effect for that group, and moves them on past it. The hot loops call it
    // on their own copies of the shifts.
    static void countWindow(std::uint32_t *counts, std::array<std::uint8_t, GroupLength> &shifts,
                            std::array<std::uint16_t, GroupLength> &seen, std::size_t offset, std::uint32_t window);
    void feedSlowly(std::string_view digits);
    void feedPlainText(std::string_view symbols);
    void foldIfFull(std::uint64_t groups);

    std::vector<Alphabet> alphabets_;
    std::vector<std::uint32_t> counts_;
    std::vector<std::uint64_t> folded_; // counts_ emptied here before one could overflow
    std::uint64_t groupsSinceFold_ = 0; // per offset
    std::array<std::uint8_t, GroupLength> shifts_{};
    std::array<std::uint16_t, GroupLength> shiftsSeen_{}; // bit s: shifts s were in effect for a pair
    std::array<std::uint8_t, GroupLength> firstGroups_{}; // each offset's first written group
    std::uint32_t window_ = 0;
    std::uint64_t digitCount_ = 0;
    std::string head_; // the first digits, for the previews
    // The raw path: the decoder cleans and cuts the digits into groups of
    // the plain reading, whose codes are the digits again.
    GroupDecoder decoder_;
    std::string plainText_;
    std::string lastDigits_; // the last digits seen, for those the decoder holds back
};

// A reading that looks like text: enough symbols, and a score that random
// digits do not reach.
[[nodiscard]] bool looksLikeText(const ReadingScore &score) noexcept;

// Scans whole digits, under every alphabet or those given.
[[nodiscard]] std::vector<ReadingScore> scanDigits(std::string_view digits);
[[nodiscard]] std::vector<ReadingScore> scanDigits(std::string_view digits, std::span<const Alphabet> alphabets);

} // namespace qex
