// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "reading/repaired_output.h"

#include "reading/placement.h"

#include <algorithm>

namespace qex {

void RepairedOutput::give(const std::vector<Repair> &repairs, std::uint64_t cut, const DigitWindow &digits,
                          Language language, RepairedPiece &out)
{
    const std::uint64_t end = std::min(cut, digits.received());
    if (!repairs.empty() && contexts_ == nullptr) {
        contexts_ = &ContextModel::of(reading_.alphabet, language);
        if (reading_.alphabet == Alphabet::Qex)
            words_ = &WordModel::of(language);
    }
    for (std::size_t i = 0; i < repairs.size(); ++i) {
        const std::uint64_t next = i + 1 < repairs.size() ? repairs[i + 1].position : end;
        Repair repair = placed(repairs[i], next, digits);
        giveDigitsTo(repair.position, digits, out);
        if (repair.action == Repair::Action::Inserted) {
            out.digits += repair.digits;
            repairedGiven_ += repair.digits.size();
            repairEnd_ = repair.position;
        } else {
            given_ += repair.digits.size();
            repairEnd_ = given_;
        }
        out.repairs.push_back(std::move(repair));
    }
    giveDigitsTo(end, digits, out);
}

std::uint64_t RepairedOutput::stillRead() const noexcept
{
    return given_ - std::min(given_, PlacementReads);
}

// The repair moved, among the digits between the last repair given out and
// `next`, to where its text reads best.
Repair RepairedOutput::placed(const Repair &repair, std::uint64_t next, const DigitWindow &digits) const
{
    const DigitSpan read = digitsReadToPlace(repair);
    // Digits still held are all a placement reads (see stillRead); first()
    // only guards the buffer.
    const std::uint64_t begin = std::max({repairEnd_, digits.first(), std::uint64_t{reading_.offset}, read.begin});
    const std::uint64_t end = std::min(next, read.end);
    if (begin > repair.position || end < begin)
        return repair;
    // No repair lies between `begin` and the digits given out, so the
    // output's groups fix where those of `begin` start.
    const std::uint64_t outputBegin = repairedGiven_ + begin - given_;
    const auto phase = static_cast<unsigned>((outputBegin - reading_.offset) % GroupLength);
    const auto skip = static_cast<unsigned>((GroupLength - phase) % GroupLength);
    const std::uint64_t movableFrom =
        std::max(given_, keepOffFirstGroup_ ? std::uint64_t{reading_.offset} + GroupLength : 0);
    const RepairSurroundings around{digits.from(begin, end), begin, movableFrom, skip};
    return bestPlacement(repair, around, reading_.transform(), *contexts_, words_);
}

void RepairedOutput::giveDigitsTo(std::uint64_t to, const DigitWindow &digits, RepairedPiece &out)
{
    if (to <= given_)
        return;
    out.digits.append(digits.from(given_, to));
    repairedGiven_ += to - given_;
    given_ = to;
}

} // namespace qex
