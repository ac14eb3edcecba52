// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Which reading a stream is written in, and whether it is text at all: the
// one answer that qex and the window give. Repair without being told the
// reading works under that reading, and each repair is placed in the
// repaired text.
#pragma once

#include "reading/repair.h"
#include "reading/scan.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qex {

struct ReadingVerdict {
    // All readings under the alphabets looked at: the starting reading
    // first, then the others as the scan ranks them over the whole stream.
    std::vector<ReadingScore> ranking;
    std::optional<Reading> starting; // the reading the stream starts in; nothing when it is no text
};

// Streaming: the scan ranks the readings over the whole stream, and its
// first StartingDigits digits are kept to find the starting reading, which
// they alone tell where one of their stretches reads as text.
class ReadingFinder {
public:
    // Looks for readings under every alphabet, or under those given.
    ReadingFinder();
    explicit ReadingFinder(std::span<const Alphabet> alphabets);

    // Takes the next cleaned digits ("0" and "1" only).
    void feed(std::string_view digits);
    // Takes the next raw bytes and keeps only their digits. A finder is fed
    // either cleaned digits or raw bytes.
    void cleanAndFeed(std::string_view raw);

    [[nodiscard]] ReadingVerdict verdict() const;
    // The starting reading as soon as the start tells it: its first
    // StartingDigits digits have come, and verdict() will give this reading
    // whatever follows. Nothing while the rest of the stream may decide.
    [[nodiscard]] std::optional<Reading> startingFromStart() const;

private:
    // `whole`: the whole stream's ranking, where it has come.
    [[nodiscard]] std::optional<Reading> readingOfStart(const std::vector<ReadingScore> *whole) const;
    [[nodiscard]] bool startTellsLittle() const;

    std::vector<Alphabet> alphabets_;
    Scanner scanner_;
    std::string start_; // the first StartingDigits digits
};

struct ReadingRepair {
    Reading reading;
    RepairResult result;
};

// The reading the stream starts in, as the scan finds it; where its start
// reads as nothing, the one the whole stream reads best in; nothing when
// neither looks like text. A damaged stream reads in one reading up to its
// first fault and in another after it, so its start tells its reading even
// where the whole, with a few faults, no longer looks like text on average.
[[nodiscard]] std::optional<Reading> startingReading(std::string_view digits);
// The first digits looked at stretch by stretch.
extern const std::size_t StartingDigits;

// `digits` repaired under their starting reading; nothing when they have none.
[[nodiscard]] std::optional<ReadingRepair> repairUnderBestReading(std::string_view digits);

// For each of `repairs`, the symbol of the repaired text, read under
// `reading`, at whose group it took place.
[[nodiscard]] std::vector<std::size_t> symbolsOfRepairs(const std::vector<Repair> &repairs, Reading reading);

} // namespace qex
