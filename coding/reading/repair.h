// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// Repair finds where digits were lost from a stream or strayed into it, so
// that the text after each place reads right again. It is a best-path search
// over the digit positions and the last two symbols read: each step reads one
// group, either as written, or with one or two digits inside it taken out, or
// from three or four real digits with one or two put in (their values and
// their place chosen for the best symbol). Each repair costs more than any
// stretch of clean text could gain from it, and a state for "no text here"
// keeps random digits from being repaired at all. Decisions are made with a
// fixed lag, so memory stays bounded however long the stream; before a repair
// is given out, placement.h settles its exact place and digits.
//
// The search's parts: repair_kinds.h (what a repair can be, and its cost),
// repair_lookahead.h (where a repair is worth trying), repair_decisions.h
// (the repairs on the paths still followed), repaired_output.h (giving out
// the repaired digits) and digit_window.h (the digits held meanwhile).
#pragma once

#include "reading/reading.h"
#include "reading/repairs.h"
#include "reading/text_model.h"
#include "reading/word_flips.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qex {

struct RepairOptions {
    // The language to read the text in; none: the one its start seems in.
    std::optional<Language> language{};
    // The reading was chosen because it reads the stream's start: no repair
    // in its first group, where one would only stand for another offset.
    bool readsTheStart = false;
    // Digits may have been read wrong (a 0 for a 1): flips are tried too.
    bool flips = true;
    // How sure the reader of each digit was, 0 to 1, by its index in the
    // cleaned digits; digits beyond it count as sure. An unsure digit is
    // cheaper to flip. The caller keeps it alive while the repair runs.
    std::span<const float> confidence{};
};

class Repairer {
public:
    explicit Repairer(Reading reading, RepairOptions options = {});
    ~Repairer();
    Repairer(const Repairer &) = delete;
    Repairer &operator=(const Repairer &) = delete;

    // Takes the next cleaned digits and appends to `out` what has become
    // final: a run of repaired digits and the repairs in it.
    void feed(std::string_view digits, RepairedPiece &out);
    // Decides the rest.
    void finish(RepairedPiece &out);

    // The language the stream's text seems to be in; chosen from its start.
    [[nodiscard]] Language language() const noexcept;
    // Digits of the input given out so far, repaired: every repair from now
    // on lies at or after this index.
    [[nodiscard]] std::uint64_t settledDigits() const noexcept;
    // After finish(): how much better than random digits the repaired
    // stream reads, less what its repairs cost, in the model's score units.
    [[nodiscard]] long score() const noexcept;

private:
    class Search;
    void passOn(RepairedPiece &piece, RepairedPiece &out);

    std::unique_ptr<Search> search_;
    Reading reading_;
    RepairOptions options_;
    std::unique_ptr<WordFlips> wordFlips_;
};

struct RepairResult {
    std::string digits; // the repaired digits
    std::vector<Repair> repairs;
    std::string text;         // the repaired digits decoded under the reading, in its alphabet
    std::size_t leftOver = 0; // digits after the last whole group
};

// Repairs whole cleaned digits read under `reading`.
[[nodiscard]] RepairResult repairDigits(std::string_view digits, Reading reading = {}, RepairOptions options = {});

} // namespace qex
