// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "reading/best_reading.h"

#include "fast/fast_path.h"
#include "reading/digit_window.h"
#include "reading/periodic_stretches.h"
#include "reading/scan.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace qex {

namespace {

// Stretches of 30 symbols: enough for the scan to rank the right reading
// first almost always, short enough to end before a fault in most of them.
// Only the first few are tried, so that random digits do not get many
// chances to pass for text.
constexpr std::size_t StretchDigits = 30 * GroupLength;
constexpr std::size_t StretchesTried = 8;

// Less than this, and the start holds too little text to tell readings
// apart: a dozen symbols of plain text score several times as much.
constexpr long StartEvidence = 24 * ScoreUnitsPerBit;

// Digits outside repeating stretches that tell readings apart.
constexpr std::size_t TellingDigits = 12 * GroupLength;

// How well `start` reads in `language` under `reading` once repaired.
[[nodiscard]] long repairedStartScore(std::string_view start, Reading reading, Language language)
{
    Repairer repairer(reading, {language, true});
    RepairedPiece piece;
    repairer.feed(start, piece);
    repairer.finish(piece);
    return repairer.score();
}

} // namespace

const std::size_t StartingDigits = StretchesTried * StretchDigits;

ReadingFinder::ReadingFinder()
    : ReadingFinder(Alphabets)
{
}

ReadingFinder::ReadingFinder(std::span<const Alphabet> alphabets)
    : alphabets_(alphabets.begin(), alphabets.end())
    , scanner_(alphabets)
{
}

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

// A stream is text when one of its first stretches reads as text, or the
// whole does. Its starting reading is the one whose start reads best once
// repaired: a digit lost early moves the text to another offset, and the
// reading of the start needs a repair there, but one that only imitates the
// start (another offset with a digit put in or taken out at once) needs one
// more. Where the start repeats itself (one letter again and again reads
// as another letter again and again in other readings), nothing tells
// another reading, and the plain one stands; where it holds too little
// text to tell, the plain reading stands if it reads best or as text, else
// the scan's best.
std::optional<Reading> ReadingFinder::readingOfStart(const std::vector<ReadingScore> *whole) const
{
    std::vector<ReadingScore> stretch;
    for (std::size_t start = 0; start < start_.size() && stretch.empty(); start += StretchDigits) {
        stretch = scanDigits(std::string_view(start_).substr(start, StretchDigits), alphabets_);
        if (!looksLikeText(stretch.front()))
            stretch.clear();
    }
    const std::vector<ReadingScore> *telling = !stretch.empty()                                    ? &stretch
                                               : whole != nullptr && looksLikeText(whole->front()) ? whole
                                                                                                   : nullptr;
    if (telling == nullptr)
        return std::nullopt;

    // The alphabets that read as text there: as a rule one, the two
    // telegraph alphabets together where the text needs no sign that tells
    // them apart, more where the text repeats itself.
    std::vector<Alphabet> alphabets;
    for (const ReadingScore &s : *telling) {
        if (looksLikeText(s) && std::find(alphabets.begin(), alphabets.end(), s.reading.alphabet) == alphabets.end())
            alphabets.push_back(s.reading.alphabet);
    }
    if (alphabets.empty())
        alphabets.push_back(telling->front().reading.alphabet);
    // Where nothing tells them apart, qex's own alphabet comes first, then
    // ITA2 before the US variant.
    std::sort(alphabets.begin(), alphabets.end());
    if (startTellsLittle())
        return Reading{.alphabet = alphabets.front()};
    // Every reading in every language: a text that mixes the two, or a
    // stretch too odd to tell, must not choose the language for the reading.
    Reading starting{.alphabet = alphabets.front()};
    long best = std::numeric_limits<long>::min();
    for (const Alphabet alphabet : alphabets) {
        for (const Language language : Languages) {
            for (const Reading reading : allReadings(alphabet)) {
                const long score = repairedStartScore(start_, reading, language);
                if (score > best) {
                    best = score;
                    starting = reading;
                }
            }
        }
    }
    if (best >= StartEvidence || starting.isPlain())
        return starting;
    const auto plain = std::find_if(telling->begin(), telling->end(), [&](const ReadingScore &s) {
        return s.reading.isPlain() && s.reading.alphabet == starting.alphabet;
    });
    return plain != telling->end() && looksLikeText(*plain) ? plain->reading : telling->front().reading;
}

// Digits of the start outside stretches that repeat themselves every two or
// three groups: too few, and every reading reads the start alike.
bool ReadingFinder::startTellsLittle() const
{
    DigitWindow digits;
    digits.append(start_);
    PeriodicStretches stretches;
    stretches.scanTo(start_.size(), digits);
    return stretches.outside(0, start_.size()) < TellingDigits;
}

std::optional<Reading> ReadingFinder::startingFromStart() const
{
    if (start_.size() < StartingDigits)
        return std::nullopt;
    return readingOfStart(nullptr);
}

ReadingVerdict ReadingFinder::verdict() const
{
    ReadingVerdict verdict{scanner_.ranking(), std::nullopt};
    verdict.starting = readingOfStart(&verdict.ranking);
    if (verdict.starting) {
        const auto first = std::find_if(verdict.ranking.begin(), verdict.ranking.end(),
                                        [&](const ReadingScore &s) { return s.reading == *verdict.starting; });
        std::rotate(verdict.ranking.begin(), first, first + 1);
    }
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
    return ReadingRepair{*reading, repairDigits(digits, *reading, {.readsTheStart = true})};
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
        moved -= shiftOf(repair.action, static_cast<unsigned>(repair.digits.size()));
    }
    return symbols;
}

} // namespace qex
