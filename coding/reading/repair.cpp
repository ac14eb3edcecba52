// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "reading/repair.h"

#include "reading/alphabet_model.h"
#include "reading/digit_window.h"
#include "reading/periodic_stretches.h"
#include "reading/placement.h"
#include "reading/repair_decisions.h"
#include "reading/repair_kinds.h"
#include "reading/repair_lookahead.h"
#include "reading/repaired_output.h"
#include "rules/alphabet_coding.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>

namespace qex {
namespace {

constexpr int Bits = ScoreUnitsPerBit;
constexpr long LeaveTextCost = 8 * Bits;
constexpr long EnterTextCost = 8 * Bits;
constexpr long CloseRepairCost = 20 * Bits;
constexpr std::uint64_t CloseRepairs = 150; // digits after the last repair
// States this far behind the best are dropped; a repair must fit in it.
constexpr long Beam = CostliestRepair + CloseRepairCost + 4 * Bits;
// Only states this close to the best try repairs: the others are on their
// way out.
constexpr long RepairingBeam = CostliestRepair + 12 * Bits;
constexpr long NoTextMargin = 4 * Bits;
constexpr std::size_t MostStatesPerPosition = 48;
constexpr std::size_t MostDecisionsHeld = std::size_t{1} << 18U;

// Decisions older than this many digits are final.
constexpr std::uint64_t Lag = 4096;
constexpr std::uint64_t CommitEvery = 4096;
// Digits looked at before the search starts, to choose the language.
constexpr std::size_t LanguageSample = 20000;

// A state of text is the last two symbols read and, in the telegraph
// alphabets, the shift in effect: shift * Contexts + context.
constexpr unsigned Contexts = SymbolCount * SymbolCount; // the last two symbols
constexpr unsigned Shifts = 2;
constexpr unsigned NoText = Shifts * Contexts; // the state for random digits
constexpr unsigned StateKinds = NoText + 1;
constexpr unsigned StartContext = TextStart * SymbolCount + TextStart;
constexpr unsigned Slots = 8; // positions i to i + LongestStep
static_assert(Slots > LongestStep);
// A repair must be paid for by text after it, and at the end of the stream
// there is too little: odd text there (a code, a row of single letters)
// could read better moved by a digit or two. A repair with fewer than
// ConfirmingDigits after it, not counting stretches that repeat themselves,
// is made only where the stream's left-over digits show that digits were
// lost or added, and it takes them away. Where a repeating stretch runs on
// for all of ConfirmingReach, nothing after it is looked at.
constexpr std::uint64_t ConfirmingDigits = 12 * GroupLength;
constexpr std::uint64_t ConfirmingReach = 200 * GroupLength;
// A way to the end that leaves digits unread after text pays this: left-over
// digits are evidence that digits were lost or added, and a repair near the
// end can read them.
constexpr long LeftOverCost = 10 * Bits;
// Positions this far before the last digit received wait for more: whether
// a repair there is confirmed may depend on where the stream ends.
constexpr std::uint64_t Horizon =
    LongestStep + ConfirmingReach + PeriodicStretches::ShortestStretch + PeriodicStretches::Periods.back();
// The repeating stretches are looked for this far beyond what a position
// needs at a time; they are asked about from the position expanded to as
// far as they were looked for.
constexpr std::uint64_t PeriodicScanStep = 256;
static_assert(PeriodicStretches::Reach > Horizon + PeriodicScanStep + PeriodicStretches::Periods.back());

// The language whose pairs score the stream's start higher. Each stretch of
// 16 groups is read in whichever of the five offsets reads best there (a
// digit lost early moves the text to another offset), and only stretches
// that read like text count: on random digits the smoother model would win.
Language languageOf(std::string_view digits, Reading reading)
{
    constexpr std::size_t Stretch = 16 * GroupLength;
    std::array<long, Languages.size()> totals{};
    for (std::size_t start = 0; start == 0 || start + Stretch + MaxOffset <= digits.size(); start += Stretch) {
        std::array<long, Languages.size()> best{};
        best.fill(std::numeric_limits<long>::min());
        for (std::size_t l = 0; l < Languages.size(); ++l) {
            const LanguageTables &tables = codeTablesOf(reading.alphabet, Languages[l]);
            for (std::size_t offset = 0; offset < GroupLength; ++offset) {
                long score = 0;
                unsigned previous = TextStart;
                const std::size_t end = std::min(digits.size(), start + offset + Stretch);
                for (std::size_t at = start + offset; at + GroupLength <= end; at += GroupLength) {
                    const unsigned symbol = codeValueUnder(reading.transform(), digits.substr(at, GroupLength));
                    score += pairScore(tables, previous, symbol);
                    previous = symbol;
                }
                best[l] = std::max(best[l], score);
            }
        }
        if (*std::max_element(best.begin(), best.end()) > 0) {
            for (std::size_t l = 0; l < Languages.size(); ++l)
                totals[l] += best[l];
        }
    }
    return totals[1] > totals[0] ? Language::English : Language::German;
}

} // namespace

// The best-path search. A state is a digit position with the last two
// symbols read (or "no text here"); each step from it reads one group as
// written, or makes one by a repair of a kind in RepairKinds. States live in
// a ring of slots, one per position, as far ahead as a step reaches. The
// repairs on each state's path are decisions in a tree; those older than
// the lag are settled by the best state and given out.
class Repairer::Search {
public:
    Search(Reading reading, RepairOptions options)
        : reading_(reading)
        , options_(options)
        , transform_(reading.transform())
        , output_(reading, options.readsTheStart)
    {
        for (const Shift shift : {Shift::Letters, Shift::Figures}) {
            for (std::uint8_t code = 0; code < SymbolCount; ++code) {
                shiftAfter_[static_cast<std::size_t>(shift)][code] =
                    static_cast<std::uint8_t>(shiftAfter(reading.alphabet, shift, code));
            }
        }
        for (Slot &slot : slots_) {
            slot.score.fill(Unreached);
            slot.decision.fill(RepairDecisions::Root);
        }
    }

    void feed(std::string_view digits, RepairedPiece &out)
    {
        digits_.append(digits);
        if (!started_) {
            if (digits_.received() < LanguageSample)
                return;
            start();
        }
        run(false, out);
    }

    void finish(RepairedPiece &out)
    {
        if (!started_)
            start();
        run(true, out);
        considerEnding(position_);
        output_.give(decisions_.pathBefore(ending_.decision, digits_.received() + 1), digits_.received() + 1, digits_,
                     language_, out);
    }

    [[nodiscard]] Language language() const noexcept { return language_; }
    [[nodiscard]] std::uint64_t settledDigits() const noexcept { return output_.given(); }
    [[nodiscard]] long score() const noexcept { return ending_.score; }

private:
    static constexpr long Unreached = std::numeric_limits<long>::min() / 4;

    struct Slot {
        std::array<long, StateKinds> score;
        std::array<std::uint32_t, StateKinds> decision; // the last repair on the state's path
        std::vector<std::uint16_t> live;
        long best = Unreached;
    };

    void start()
    {
        started_ = true;
        const std::uint64_t from = std::min<std::uint64_t>(reading_.offset, digits_.received());
        language_ =
            options_.language ? *options_.language : languageOf(digits_.from(from, from + LanguageSample), reading_);
        for (const Shift shift : {Shift::Letters, Shift::Figures})
            tables_[static_cast<std::size_t>(shift)] = &codeTablesOf(reading_.alphabet, language_, shift);
        lookahead_.start(*tables_[0], transform_);
        position_ = reading_.offset;
        if (position_ <= digits_.received()) {
            relax(position_, StartContext, 0, RepairDecisions::Root);
            relax(position_, NoText, 0, RepairDecisions::Root);
        }
    }

    void relax(std::uint64_t at, unsigned kind, long score, std::uint32_t decision)
    {
        Slot &slot = slots_[at % Slots];
        long &current = slot.score[kind];
        if (current == Unreached) {
            slot.live.push_back(static_cast<std::uint16_t>(kind));
        } else if (score <= current) {
            return;
        }
        current = score;
        slot.decision[kind] = decision;
        slot.best = std::max(slot.best, score);
    }

    // Relaxes to a state reached through a repair; the decision is recorded
    // only when the state improves.
    void relaxRepaired(std::uint64_t at, unsigned kind, long score, const RepairDecisions::Decision &decision)
    {
        if (score < floor_)
            return;
        const Slot &slot = slots_[at % Slots];
        if (slot.score[kind] != Unreached && score <= slot.score[kind])
            return;
        relax(at, kind, score, decisions_.add(decision));
    }

    // The digits from a position on, as far as a step reads, first in the
    // highest bit, zeros past the end.
    struct Ahead {
        unsigned bits;
        std::uint64_t left; // digits that have arrived from there on

        [[nodiscard]] unsigned first(unsigned count) const { return bits >> (LongestStep - count); }
    };

    void expandText(std::uint64_t at, const Ahead &ahead, unsigned kindOfText, long score, std::uint32_t decision,
                    long floor, long noTextHere)
    {
        const unsigned shift = kindOfText / Contexts;
        const unsigned context = kindOfText % Contexts;
        const unsigned previous = context % SymbolCount;
        const auto next = [&](unsigned written) {
            const unsigned symbol = CodeValueUnder[transform_][written];
            return std::pair{static_cast<unsigned>(shiftAfter_[shift][symbol] * Contexts + previous * SymbolCount + symbol),
                             gainOf(shift, context, symbol)};
        };
        if (ahead.left >= GroupLength) {
            const auto [kind, gain] = next(ahead.first(GroupLength));
            if (score + gain >= floor)
                relax(at + GroupLength, kind, score + gain, decision);
            const long left = score - LeaveTextCost - leftOverOnLeaving(at);
            if (left >= floor)
                relax(at + GroupLength, NoText, left, decision);
        }
        // Repairs are tried from text that reads better than random digits
        // there, and close enough to the best.
        const long repairingFloor = floor + Beam - RepairingBeam;
        if (score - CheapestRepair < repairingFloor || score + NoTextMargin < noTextHere ||
            (options_.readsTheStart && at == reading_.offset))
            return;
        const long staying = lookahead_.at(at + GroupLength);
        // Unrolled: this is the search's hottest loop.
#pragma GCC unroll 4
        for (const RepairKind &repair : RepairKinds) {
            if (score - repair.cost < repairingFloor)
                return;
            if (ahead.left < repair.span || lookahead_.at(at + repair.span) <= staying || !confirmable(at, repair))
                continue;
            // A repair that brings back an offset read shortly before costs
            // more: on clean text such repairs would leave the offset as it
            // was and could rewrite a short odd stretch (a run of one letter,
            // a row of single letters) into something that reads better.
            const long cost =
                repair.cost +
                (decisions_.bringsBackOffset(decision, at, shiftOf(repair.action, repair.count), CloseRepairs)
                     ? CloseRepairCost
                     : 0);
            const Candidates &found = (*repair.candidates)[ahead.first(repair.span)];
            for (std::uint8_t i = 0; i < found.count; ++i) {
                const Candidate &c = found.list[i];
                const auto [kind, gain] = next(c.group);
                relaxRepaired(
                    at + repair.span, kind, score + gain - cost,
                    {at + c.place, decision, repair.action, static_cast<std::uint8_t>(repair.count), c.digits});
            }
        }
    }

    // Text that stops reading near the end of a stream with left-over digits
    // was as a rule moved by a fault: leaving it for random digits there
    // costs as much as leaving the digits unread, so that the fault is
    // repaired where the left-over shows it.
    [[nodiscard]] long leftOverOnLeaving(std::uint64_t at) const
    {
        const std::uint64_t left = digits_.received() - at;
        return ended_ && left <= ConfirmingDigits && left % GroupLength != 0 ? LeftOverCost : 0;
    }

    // Whether text after a repair at `at` can pay for it: where the stream
    // ends soon after, only a repair that takes its left-over digits away.
    [[nodiscard]] bool confirmable(std::uint64_t at, const RepairKind &repair) const
    {
        const std::uint64_t from = at + repair.span;
        const std::uint64_t end = std::min(from + ConfirmingReach, digits_.received());
        if (periodic_.outside(from, end) >= ConfirmingDigits)
            return true;
        if (end == from + ConfirmingReach)
            return false; // a long stretch that repeats itself lies ahead
        const std::uint64_t left = digits_.received() - at;
        const auto afterRepair = static_cast<std::int64_t>(left) - shiftOf(repair.action, repair.count);
        return left % GroupLength != 0 && afterRepair % static_cast<std::int64_t>(GroupLength) == 0;
    }

    // A stretch that repeats itself reads about as well moved by a digit or
    // two as not: what it scores is no evidence either way, so none counts.
    [[nodiscard]] long gainOf(unsigned shift, unsigned context, unsigned symbol) const
    {
        return repeating_ ? 0 : tripleScore(*tables_[shift], context, symbol);
    }

    void expandNoText(std::uint64_t at, const Ahead &ahead, long score, std::uint32_t decision)
    {
        if (ahead.left < GroupLength)
            return;
        const unsigned symbol = CodeValueUnder[transform_][ahead.first(GroupLength)];
        relax(at + GroupLength, NoText, score, decision);
        // Text entered from random digits starts in the letters shift.
        const long entered = score - EnterTextCost + gainOf(0, StartContext, symbol);
        if (entered >= floor_) {
            relax(at + GroupLength,
                  static_cast<unsigned>(shiftAfter_[0][symbol] * Contexts + TextStart * SymbolCount + symbol), entered,
                  decision);
        }
    }

    // Expands every position whose successors' digits have all arrived (all
    // of them when the stream has ended).
    void run(bool ended, RepairedPiece &out)
    {
        const std::uint64_t received = digits_.received();
        ended_ = ended;
        while (position_ < received && (ended || position_ + Horizon <= received)) {
            if (ended)
                considerEnding(position_);
            expand(position_);
            ++position_;
            if (position_ >= output_.given() + Lag + CommitEvery)
                commitOlderThan(position_ - Lag, out);
        }
        // What a repair reads must not depend on how the input came in
        // pieces: digits given out stay while a placement may read them.
        digits_.dropBefore(std::min({output_.stillRead(), position_, lookahead_.readTo()}));
    }

    // A way to the end leaves at most four digits unread, at a cost; of
    // equal ones the one that reads more wins.
    void considerEnding(std::uint64_t at)
    {
        if (at + MaxOffset < digits_.received())
            return;
        const long unread = at < digits_.received() ? LeftOverCost : 0;
        const Slot &slot = slots_[at % Slots];
        for (const std::uint16_t kind : slot.live) {
            // Random digits owe no whole groups.
            const long score = slot.score[kind] - (kind == NoText ? 0 : unread);
            if (score >= ending_.score)
                ending_ = {score, slot.decision[kind]};
        }
    }

    void expand(std::uint64_t at)
    {
        if (decisions_.size() >= MostDecisionsHeld)
            compactDecisions(RepairDecisions::Root, 0); // only what live paths hold; nothing is decided
        Slot &slot = slots_[at % Slots];
        recentBest_[at % GroupLength] = slot.best;
        const long reference = *std::max_element(recentBest_.begin(), recentBest_.end());
        const long floor = reference - Beam;
        floor_ = floor;
        if (slot.live.size() > MostStatesPerPosition) {
            std::nth_element(slot.live.begin(), slot.live.begin() + MostStatesPerPosition, slot.live.end(),
                             [&](std::uint16_t a, std::uint16_t b) { return slot.score[a] > slot.score[b]; });
            for (std::size_t i = MostStatesPerPosition; i < slot.live.size(); ++i)
                slot.score[slot.live[i]] = Unreached;
            slot.live.resize(MostStatesPerPosition);
        }
        lookahead_.scoreUpTo(at + LongestStep + RepairLookahead::Digits, digits_);
        // In steps: what a repair asks of the stretches is the same however far
        // beyond its window they were found.
        const std::uint64_t periodicNeeded = at + LongestStep + ConfirmingReach + PeriodicStretches::ShortestStretch;
        if (periodic_.scannedTo() < periodicNeeded)
            periodic_.scanTo(periodicNeeded + PeriodicScanStep, digits_);
        repeating_ = periodic_.within(at, std::min(at + GroupLength, digits_.received()));
        Ahead ahead{0, digits_.received() - at};
        for (unsigned i = 0; i < LongestStep; ++i)
            ahead.bits = (ahead.bits << 1U) | (i < ahead.left ? static_cast<unsigned>(digits_.at(at + i)) & 1U : 0U);
        // Text this far below random digits at the same place leads nowhere
        // that random digits followed by new text would not lead as cheaply.
        const long noTextHere = slot.score[NoText];
        const long dominated = noTextHere == Unreached ? Unreached : noTextHere - EnterTextCost - NoTextMargin;
        for (const std::uint16_t kind : slot.live) {
            const long score = slot.score[kind];
            if (score < floor || (kind != NoText && score < dominated))
                continue;
            if (kind == NoText)
                expandNoText(at, ahead, score, slot.decision[kind]);
            else
                expandText(at, ahead, kind, score, slot.decision[kind], floor, noTextHere);
        }
        clear(slot);
    }

    static void clear(Slot &slot)
    {
        for (const std::uint16_t kind : slot.live)
            slot.score[kind] = Unreached;
        slot.live.clear();
        slot.best = Unreached;
    }

    void commitOlderThan(std::uint64_t cut, RepairedPiece &out)
    {
        // The best state ahead decides; states that disagree about what lies
        // before the cut are dropped.
        long best = Unreached;
        std::uint32_t bestDecision = RepairDecisions::Root;
        for (Slot &slot : slots_) {
            for (const std::uint16_t kind : slot.live) {
                if (slot.score[kind] > best) {
                    best = slot.score[kind];
                    bestDecision = slot.decision[kind];
                }
            }
        }
        const std::uint32_t committed = decisions_.lastBefore(bestDecision, cut);
        for (Slot &slot : slots_) {
            std::erase_if(slot.live, [&](std::uint16_t kind) {
                if (decisions_.lastBefore(slot.decision[kind], cut) == committed)
                    return false;
                slot.score[kind] = Unreached;
                return true;
            });
        }
        output_.give(decisions_.pathBefore(committed, cut), cut, digits_, language_, out);
        compactDecisions(committed, cut);
    }

    void compactDecisions(std::uint32_t committed, std::uint64_t cut)
    {
        decisions_.compact(committed, cut, [&](const auto &renumber) {
            for (Slot &slot : slots_) {
                for (const std::uint16_t kind : slot.live)
                    renumber(slot.decision[kind]);
            }
        });
    }

    Reading reading_;
    RepairOptions options_;
    unsigned transform_;
    Language language_ = Language::German;
    std::array<const LanguageTables *, Shifts> tables_{&GermanTables, &GermanTables}; // by shift
    // [shift][code] → the shift after reading the code in the reading's alphabet.
    std::array<std::array<std::uint8_t, SymbolCount>, Shifts> shiftAfter_{};
    bool started_ = false;
    bool ended_ = false;     // the last digit has been received
    bool repeating_ = false; // the group at the position expanded lies in a repeating stretch
    DigitWindow digits_;
    RepairLookahead lookahead_;
    PeriodicStretches periodic_;
    RepairDecisions decisions_;
    RepairedOutput output_;
    std::uint64_t position_ = 0; // the next position to expand
    std::array<Slot, Slots> slots_{};
    std::array<long, GroupLength> recentBest_{Unreached, Unreached, Unreached, Unreached, Unreached};
    long floor_ = Unreached; // states below it are not worth keeping
    struct Ending {
        long score = Unreached;
        std::uint32_t decision = RepairDecisions::Root;
    } ending_;
};

Repairer::Repairer(Reading reading, RepairOptions options)
    : search_(std::make_unique<Search>(reading, options))
    , reading_(reading)
    , options_(options)
{
}

Repairer::~Repairer() = default;

void Repairer::feed(std::string_view digits, RepairedPiece &out)
{
    RepairedPiece piece;
    search_->feed(digits, piece);
    passOn(piece, out);
}

void Repairer::finish(RepairedPiece &out)
{
    RepairedPiece piece;
    search_->finish(piece);
    passOn(piece, out);
    if (wordFlips_)
        wordFlips_->finish(out);
}

// The search's pieces go through the word flips where words can be read:
// in qex's own alphabet, with flips allowed.
void Repairer::passOn(RepairedPiece &piece, RepairedPiece &out)
{
    const bool wordsRead = options_.flips && reading_.alphabet == Alphabet::Qex;
    if (!wordFlips_ && wordsRead && !piece.digits.empty()) {
        const Language language = search_->language();
        const Language other = language == Language::German ? Language::English : Language::German;
        wordFlips_ = std::make_unique<WordFlips>(reading_, ContextModel::of(language), WordModel::of(language),
                                                 WordModel::of(other), options_.confidence);
    }
    if (wordFlips_) {
        wordFlips_->take(piece, out);
        return;
    }
    out.digits += piece.digits;
    out.repairs.insert(out.repairs.end(), std::make_move_iterator(piece.repairs.begin()),
                       std::make_move_iterator(piece.repairs.end()));
}

Language Repairer::language() const noexcept
{
    return search_->language();
}

std::uint64_t Repairer::settledDigits() const noexcept
{
    return wordFlips_ ? wordFlips_->given() : search_->settledDigits();
}

long Repairer::score() const noexcept
{
    return search_->score();
}

RepairResult repairDigits(std::string_view digits, Reading reading, RepairOptions options)
{
    Repairer repairer(reading, options);
    RepairedPiece piece;
    repairer.feed(digits, piece);
    repairer.finish(piece);
    RepairResult result;
    result.digits = std::move(piece.digits);
    result.repairs = std::move(piece.repairs);
    ReadingDecoder decoder(reading);
    std::string symbols;
    decoder.feed(result.digits, symbols);
    AlphabetDecoder inAlphabet(reading.alphabet);
    appendInAlphabet(inAlphabet, symbols, result.text);
    result.leftOver = decoder.pendingDigits();
    return result;
}

} // namespace qex
