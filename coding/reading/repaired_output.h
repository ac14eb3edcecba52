// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// The repaired stream as the repair gives it out: the input's digits up to
// each repair the search has decided, the repair itself, and on. Each
// repair is handed to the placement first, which may move it to where its
// text reads better, among the digits between the repair before it and the
// one after.
#pragma once

#include "reading/context_model.h"
#include "reading/digit_window.h"
#include "reading/reading.h"
#include "reading/repairs.h"
#include "reading/word_model.h"

#include <cstdint>
#include <vector>

namespace qex {

class RepairedOutput {
public:
    // `keepOffFirstGroup`: no repair is placed in the reading's first group.
    RepairedOutput(Reading reading, bool keepOffFirstGroup)
        : reading_(reading)
        , keepOffFirstGroup_(keepOffFirstGroup)
    {
    }

    // Gives out the digits before `cut` (and on to the end of a removal
    // that begins before it) with `repairs`, the search's repairs before
    // the cut in stream order, read in `language`.
    void give(const std::vector<Repair> &repairs, std::uint64_t cut, const DigitWindow &digits, Language language,
              RepairedPiece &out);

    // Digits of the input given out so far.
    [[nodiscard]] std::uint64_t given() const noexcept { return given_; }
    // The first digit of the input a repair after those given out may still
    // read.
    [[nodiscard]] std::uint64_t stillRead() const noexcept;

private:
    [[nodiscard]] Repair placed(const Repair &repair, std::uint64_t next, const DigitWindow &digits) const;
    void giveDigitsTo(std::uint64_t to, const DigitWindow &digits, RepairedPiece &out);

    Reading reading_;
    bool keepOffFirstGroup_;
    const ContextModel *contexts_ = nullptr; // read in only when there is a repair to place
    const WordModel *words_ = nullptr;       // where words can be read: in qex's own alphabet
    std::uint64_t given_ = 0;                // digits of the input given out
    std::uint64_t repairedGiven_ = 0;        // digits of the repaired stream given out
    std::uint64_t repairEnd_ = 0;            // where the digits after the last repair given out begin
};

} // namespace qex
