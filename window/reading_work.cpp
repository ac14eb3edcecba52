// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "window/reading_work.h"

#include "reading/reading.h"
#include "reading/repair.h"
#include "rules/alphabet_coding.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// A digit repaired costs about 50 times a digit scanned.
constexpr std::uint64_t RepairUnits = 50;

// Calls `each` on the digits a slice at a time; false when stopped.
template <typename Each>
bool inSlices(std::string_view digits, std::size_t slice, const WorkProgress &progress, Each each)
{
    for (std::size_t at = 0; at < digits.size(); at += slice) {
        if (progress.stopRequested())
            return false;
        each(digits.substr(at, slice));
    }
    return !progress.stopRequested();
}

std::optional<qex::ReadingVerdict> verdictOf(std::string_view digits, WorkProgress &progress, std::size_t slice)
{
    qex::ReadingFinder finder;
    const bool whole = inSlices(digits, slice, progress, [&](std::string_view part) {
        finder.feed(part);
        progress.advance(part.size());
    });
    if (!whole)
        return std::nullopt;
    return finder.verdict();
}

// Where a repair's symbol is is known only once all repairs before it are,
// so the text in another alphabet is read from the window's symbols at the
// end, each repair's place noted on the way.
void putInAlphabet(std::string symbols, RepairFindings &findings)
{
    const qex::Reading reading = *findings.reading;
    std::vector<std::size_t> repairSymbols = qex::symbolsOfRepairs(findings.repairs, reading);
    if (reading.alphabet == qex::Alphabet::Qex) {
        findings.text = std::move(symbols);
        findings.places = std::move(repairSymbols);
        return;
    }
    const std::string_view all = symbols;
    qex::AlphabetDecoder decoder(reading.alphabet);
    findings.text.reserve(all.size() + all.size() / 8);
    std::size_t from = 0;
    for (const std::size_t symbol : repairSymbols) {
        const std::size_t to = std::clamp(symbol, from, all.size());
        qex::appendInAlphabet(decoder, all.substr(from, to - from), findings.text);
        findings.places.push_back(findings.text.size());
        from = to;
    }
    qex::appendInAlphabet(decoder, all.substr(from), findings.text);
}

} // namespace

std::string textUnder(std::string_view digits, qex::Reading reading)
{
    // A slice at a time, so that the window's symbols are never held whole
    // beside the text.
    qex::ReadingDecoder decoder(reading);
    qex::AlphabetDecoder inAlphabet(reading.alphabet);
    std::string symbols;
    std::string text;
    text.reserve(digits.size() / qex::GroupLength + 1);
    for (std::size_t at = 0; at < digits.size(); at += WorkSlice) {
        symbols.clear();
        decoder.feed(digits.substr(at, WorkSlice), symbols);
        qex::appendInAlphabet(inAlphabet, symbols, text);
    }
    return text;
}

std::optional<ReadingFindings> findReadings(std::string digits, WorkProgress &progress, std::size_t slice)
{
    ReadingFindings findings;
    if (digits.size() >= qex::GroupLength) {
        progress.begin(digits.size());
        std::optional<qex::ReadingVerdict> verdict = verdictOf(digits, progress, slice);
        if (!verdict)
            return std::nullopt;
        findings.verdict = std::move(*verdict);
    }
    findings.digits = std::move(digits);
    return findings;
}

std::optional<RepairFindings> findRepairs(std::string digits, WorkProgress &progress, std::size_t slice)
{
    RepairFindings findings;
    findings.digitCount = digits.size();
    if (digits.size() < qex::GroupLength)
        return findings;
    progress.begin(digits.size() * (1 + RepairUnits));
    const std::optional<qex::ReadingVerdict> verdict = verdictOf(digits, progress, slice);
    if (!verdict)
        return std::nullopt;
    findings.reading = verdict->starting;
    if (!findings.reading)
        return findings;

    // The repaired digits are read and turned into the plain reading's as
    // they come out, so that they are never held whole a third time.
    qex::Repairer repairer(*findings.reading, {.readsTheStart = true});
    qex::ReadingDecoder decoder(*findings.reading);
    qex::PlainDigits plain(*findings.reading);
    const bool takesDigits = findings.reading->alphabet == qex::Alphabet::Qex;
    std::string symbols; // the repaired text in the window's symbols
    symbols.reserve(digits.size() / qex::GroupLength + 1);
    if (takesDigits)
        findings.plainDigits.reserve(digits.size() + digits.size() / 16 + 64);
    qex::RepairedPiece piece;
    const auto takePiece = [&] {
        decoder.feed(piece.digits, symbols);
        if (takesDigits)
            plain.feed(piece.digits, findings.plainDigits);
        findings.repairs.insert(findings.repairs.end(), std::make_move_iterator(piece.repairs.begin()),
                                std::make_move_iterator(piece.repairs.end()));
        piece.digits.clear();
        piece.repairs.clear();
    };
    const bool whole = inSlices(digits, slice, progress, [&](std::string_view part) {
        repairer.feed(part, piece);
        takePiece();
        progress.advance(part.size() * RepairUnits);
    });
    if (!whole)
        return std::nullopt;
    repairer.finish(piece);
    takePiece();
    if (takesDigits)
        plain.finish(findings.plainDigits);
    putInAlphabet(std::move(symbols), findings);
    return findings;
}
