// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// The scan scores all 20 readings of a stream in one pass and ranks them. At
// each digit the ten digits ending there hold, for exactly one offset, the
// previous group and the current one; one look-up in a table derived from the
// symbol pairs of each language gives the pair's score under all four
// transforms at once. Memory stays the same whatever the length.
#pragma once

#include "reading/reading.h"
#include "reading/text_model.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qex {

struct ReadingScore {
    Reading reading;
    double score = 0; // bits per symbol against random symbols, the better language's
    Language language = Language::German;
    std::uint64_t symbols = 0; // whole groups under this reading
    std::string text;          // the first PreviewLength symbols
};

class Scanner {
public:
    static constexpr std::size_t PreviewLength = 60;

    // Takes the next cleaned digits ("0" and "1" only).
    void feed(std::string_view digits);
    // Takes the next raw bytes and keeps only their digits: the fast path for
    // large streams. A scanner is fed either cleaned digits or raw bytes.
    void cleanAndFeed(std::string_view raw);

    // All 20 readings, best first; readings without a whole group come last.
    [[nodiscard]] std::vector<ReadingScore> ranking() const;

    [[nodiscard]] std::uint64_t digitCount() const noexcept { return digitCount_ + decoder_.pendingDigits(); }

private:
    // Per offset: the costs of both languages' four transforms, 16 bits a
    // lane, emptied into totals_ before a lane could overflow.
    struct Lanes {
        std::uint64_t german = 0;
        std::uint64_t english = 0;
    };

    void feedSlowly(std::string_view digits);
    void feedPlainText(std::string_view symbols);
    void flush();

    std::array<Lanes, GroupLength> lanes_{};
    std::array<std::array<std::uint64_t, 2 * TransformCount>, GroupLength> totals_{};
    std::uint32_t window_ = 0;
    std::uint64_t digitCount_ = 0;
    std::uint64_t groupsSinceFlush_ = 0; // per offset
    std::string head_;                   // the first digits, for the previews
    // The raw path: the decoder cleans and cuts the digits into groups of
    // the plain reading, whose codes are the digits again.
    GroupDecoder decoder_;
    std::string plainText_;
    std::string lastDigits_; // the last digits seen, for those the decoder holds back
};

// A reading that looks like text: enough symbols, and a score that random
// digits do not reach.
[[nodiscard]] bool looksLikeText(const ReadingScore &score) noexcept;

// Scans whole digits.
[[nodiscard]] std::vector<ReadingScore> scanDigits(std::string_view digits);

} // namespace qex
