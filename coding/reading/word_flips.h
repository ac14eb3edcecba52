// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// Digits read wrong that only whole words show. A flipped digit turns one
// symbol into another, and most of the time a common word into one nobody
// writes: the search, which sees symbols three at a time, takes many such
// words for rare ones. This last step of the repair reads the repaired
// stream word by word, and where a word the word model does not know
// becomes a known one by one flipped digit (of its own groups or of the
// signs around it) and the text reads clearly better so, it puts that digit
// right. It never moves a group and never undoes a repair of the search.
//
// It holds back the last few hundred symbols it has read: the next digits
// may still change how they read, and an unknown word that comes again
// soon is a name, not a misread word. Where it has put right several
// digits near a word it left alone, the stream is damaged and that word is
// reviewed again on less evidence: a stream copied with many digits read
// wrong has more of them than a word alone shows.
#pragma once

#include "reading/context_model.h"
#include "reading/reading.h"
#include "reading/repairs.h"
#include "reading/word_model.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <span>
#include <utility>
#include <vector>

namespace qex {

class WordFlips {
public:
    // `words`: the text's language's; `otherWords`: the other language's,
    // whose words are left as they are. `confidence`: how sure the reader of
    // each digit of the input was (by its index, 0 to 1); digits beyond it
    // are sure.
    WordFlips(Reading reading, const ContextModel &contexts, const WordModel &words, const WordModel &otherWords,
              std::span<const float> confidence);

    // Takes the search's next repaired digits and its repairs in them, and
    // gives out into `out` what no later digit can change any more.
    void take(RepairedPiece &piece, RepairedPiece &out);
    // Gives out the rest.
    void finish(RepairedPiece &out);

    // Digits of the input given out so far.
    [[nodiscard]] std::uint64_t given() const noexcept { return inputGiven_; }

private:
    // Which known words a flip may make of a word under review: any, the
    // commonest (and common ones that fit their neighbours), or only common
    // ones that fit their neighbours.
    enum class Targets { Any, Commonest, Fitting };
    // Why the first review passed over a word that is reviewed where the
    // stream is damaged: it is known but one flip from a common word, or a
    // compound of known words.
    enum class Gate { None, Known, Compound };

    struct Symbol {
        std::uint8_t code;
        std::uint32_t digit; // index in pending_ of its group's first digit
        bool flippable;      // its digits are all the input's own and none is repaired
    };

    // A word to review again once the flips around it are known: what its
    // first review was asked, and the symbols it read, which a later flip
    // may have changed.
    struct Candidate {
        std::size_t begin;
        std::size_t end;
        std::optional<std::size_t> only;
        std::optional<std::size_t> blankAt;
        Targets targets;
        Gate gate;
        std::string codes; // the symbols [begin - 1, end + 1) as they were
    };

    void readSymbols();
    void check(bool all);
    void reviewAgain(bool all);
    [[nodiscard]] long damageBonus(std::size_t begin, std::size_t until) const;
    [[nodiscard]] std::string codesAround(std::size_t begin, std::size_t end) const;
    [[nodiscard]] std::uint64_t inputAt(std::size_t symbol) const;
    [[nodiscard]] bool mayBeMisread(std::size_t begin, std::size_t end, std::optional<std::size_t> &only,
                                    std::optional<std::size_t> &blankAt, Targets &targets, Gate &gate);
    [[nodiscard]] std::optional<std::size_t> blankBetweenPair(std::size_t begin, std::size_t end, bool unknown) const;
    [[nodiscard]] bool inAttribution(std::size_t begin) const;
    [[nodiscard]] bool foreignNearby(std::size_t begin, std::size_t end) const;
    [[nodiscard]] bool commonFirstPart(std::string_view word) const;
    void reviewSign(std::size_t at);
    void signToFullStop(std::size_t at, std::size_t begin);
    void putRight(std::size_t at, unsigned place);
    [[nodiscard]] bool makesLearntWord(std::size_t at, std::size_t begin, std::size_t end);
    void review(std::size_t begin, std::size_t end, std::optional<std::size_t> only = std::nullopt,
                std::optional<std::size_t> blankAt = std::nullopt, Targets targets = Targets::Any);
    [[nodiscard]] bool oddBlank(std::size_t at) const;
    [[nodiscard]] bool secondBlank(std::size_t at, std::uint8_t code) const;
    [[nodiscard]] long cost(std::size_t from, std::size_t to) const;
    struct Margins {
        long letters;
        long triples;
        long total;
    };
    [[nodiscard]] Margins marginsFor(std::size_t at, std::size_t begin, std::size_t end) const;
    [[nodiscard]] std::pair<long, bool> contextOf(std::size_t begin, std::size_t end) const;
    [[nodiscard]] bool learntTarget(std::size_t at, std::size_t begin, std::size_t end) const;
    [[nodiscard]] bool isCompound(std::string_view word) const;
    [[nodiscard]] std::optional<long> compoundCostOf(std::string_view word) const;
    [[nodiscard]] bool flipBeats(std::size_t begin, std::size_t end, long compound) const;
    [[nodiscard]] bool isFirstPart(std::string_view part) const;
    void readParts(std::size_t begin, std::size_t end);
    [[nodiscard]] bool isCompoundAfterFlip(std::size_t begin, std::size_t end, std::size_t at) const;
    [[nodiscard]] std::string lettersOf(std::size_t begin, std::size_t end) const;
    [[nodiscard]] long lettersCost(std::size_t from, std::size_t to, bool triples = false) const;
    [[nodiscard]] long wordCost(std::size_t begin, std::size_t end) const;
    [[nodiscard]] long tripleMargin(std::size_t at, std::size_t begin, std::size_t end) const;
    [[nodiscard]] bool joinsLearntWord(std::size_t at, std::size_t letters) const;
    [[nodiscard]] std::pair<std::size_t, std::size_t> wordAround(std::size_t begin, std::size_t end) const;
    [[nodiscard]] unsigned writtenAt(std::size_t digit) const;
    [[nodiscard]] long doubtOf(std::int64_t input) const;
    [[nodiscard]] long symbolCost(std::size_t at, bool triples = false) const;
    [[nodiscard]] std::optional<int> wordCostOf(std::size_t begin, std::size_t end) const;
    [[nodiscard]] bool touchingKnown(std::size_t at, Targets targets) const;
    void giveTo(std::size_t symbol, RepairedPiece &out);
    [[nodiscard]] bool seenBefore(std::string_view word);
    [[nodiscard]] bool remembered(std::string_view word) const;
    [[nodiscard]] bool comesAgain(std::size_t begin, std::size_t end) const;

    Reading reading_;
    unsigned transform_;
    const ContextModel &contexts_;
    const WordModel &words_;
    const WordModel &otherWords_;
    std::span<const float> confidence_;
    std::string pending_;               // repaired digits not yet given out
    std::vector<std::int64_t> inputOf_; // per pending digit: its index in the input, -1 if put in
    std::vector<Repair> repairs_;       // the repairs among them
    std::vector<Symbol> symbols_;       // the whole groups among them
    std::uint64_t nextInput_ = 0;       // input index of the next digit taken
    std::uint64_t inputGiven_ = 0;      // input digits given out
    std::uint64_t repairedGiven_ = 0;   // repaired digits given out
    std::size_t checked_ = 0;           // symbols read for flips
    std::size_t lo_ = 0;                // the symbols the word under review may read
    std::size_t hi_ = 0;
    mutable std::string word_; // the word looked up last
    // The word under review, as read: per cut, whether the letters before
    // it make a compound's first part, and whether those after it a word.
    struct Parts {
        std::size_t begin = 0;
        std::size_t end = 0;
        std::vector<bool> before;
        std::vector<bool> after;
    } parts_;
    // The unknown words read so far, by hash; a newer one takes an older
    // one's place.
    std::vector<std::uint64_t> unknownSeen_;
    std::array<std::uint8_t, ContextModel::LongestContext> history_{}; // the symbols given out last

    std::deque<Candidate> candidates_;  // words to review again, in the order read
    std::deque<std::uint64_t> flipped_; // input digits the first reviews flipped, lately
    std::deque<std::uint64_t> shifted_; // and where the search put digits in or took them out
    // What the damage around it takes off the margins of the word under
    // review: more than 0 only in a second review, whose word's gate
    // againGate_ is.
    long bonus_ = 0;
    Gate againGate_ = Gate::None;
};

} // namespace qex
