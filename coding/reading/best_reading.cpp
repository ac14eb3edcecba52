// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "reading/best_reading.h"

#include "fast/fast_path.h"
#include "reading/scan.h"

#include <algorithm>

#include <cstdint>

namespace qex {

namespace {

// Stretches of 30 symbols: enough for the scan to rank the right reading
// first almost always, short enough to end before a fault in most of them.
// Only the first few are tried, so that random digits do not get many
// chances to pass for text.
constexpr std::size_t StretchDigits = 30 * GroupLength;
constexpr std::size_t StretchesTried = 8;

[[nodiscard]] std::optional<Reading> readingThatLooksLikeText(std::string_view digits)
{
    const std::vector<ReadingScore> ranking = scanDigits(digits);
    if (ranking.empty() || !looksLikeText(ranking.front()))
        return std::nullopt;
    return ranking.front().reading;
}

} // namespace

const std::size_t StartingDigits = StretchesTried * StretchDigits;

void ReadingFinder::feed(std::string_view digits)
{
    scanner_.feed(digits);
    if (start_.size() < StartingDigits)
        start_.append(digits.substr(0, StartingDigits - start_.size()));
}

void ReadingFinder::cleanAndFeed(std::string_view raw)
{
    scanner_.cleanAndFeed(raw);
    if (start_.size() < StartingDigits) {
        fast::appendBitDigits(raw, start_);
        start_.resize(std::min(start_.size(), StartingDigits));
    }
}

// The first stretch that reads as text gives the reading: up to the first
// fault that is the stream's own; a fault inside the first stretch that
// reads leaves the reading after it, and the repair mends the start instead.
// Where no stretch reads, the whole stream decides.
ReadingVerdict ReadingFinder::verdict() const
{
    ReadingVerdict verdict{scanner_.ranking(), std::nullopt};
    for (std::size_t start = 0; start < start_.size(); start += StretchDigits) {
        if (const std::optional<Reading> reading =
                readingThatLooksLikeText(std::string_view(start_).substr(start, StretchDigits))) {
            verdict.starting = reading;
            return verdict;
        }
    }
    if (scanner_.digitCount() > StretchDigits && looksLikeText(verdict.ranking.front()))
        verdict.starting = verdict.ranking.front().reading;
    return verdict;
}

std::optional<Reading> startingReading(std::string_view digits)
{
    ReadingFinder finder;
    finder.feed(digits);
    return finder.verdict().starting;
}

// A lost or stray digit further on shifts the offset from the starting
// reading's, which is the repair's to mend, however much of the stream comes
// after it.
std::optional<ReadingRepair> repairUnderBestReading(std::string_view digits)
{
    const std::optional<Reading> reading = startingReading(digits);
    if (!reading)
        return std::nullopt;
    return ReadingRepair{*reading, repairDigits(digits, *reading)};
}

std::vector<std::size_t> symbolsOfRepairs(const std::vector<Repair> &repairs, Reading reading)
{
    // A repair's place among the repaired digits: the repairs before it have
    // moved it on or back.
    std::vector<std::size_t> symbols;
    symbols.reserve(repairs.size());
    std::int64_t moved = 0;
    for (const Repair &repair : repairs) {
        const std::uint64_t place = repair.position + static_cast<std::uint64_t>(moved);
        symbols.push_back(place < reading.offset ? 0
                                                 : static_cast<std::size_t>((place - reading.offset) / GroupLength));
        const auto length = static_cast<std::int64_t>(repair.digits.size());
        moved += repair.action == Repair::Action::Inserted ? length : -length;
    }
    return symbols;
}

} // namespace qex
