// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "reading/repair.h"

#include "reading/placement.h"

#include <algorithm>
#include <array>
#include <limits>

namespace qex {
namespace {

// Scores are in eighths of a bit, as the model's.
constexpr int Bits = ScoreUnitsPerBit;
constexpr long RemoveOneCost = 14 * Bits;
constexpr long RemoveTwoCost = 16 * Bits;
constexpr long InsertOneCost = 14 * Bits;
constexpr long InsertTwoCost = 16 * Bits;
constexpr long LeaveTextCost = 8 * Bits;
constexpr long EnterTextCost = 8 * Bits;
constexpr long CloseRepairCost = 20 * Bits;
constexpr std::uint64_t CloseRepairs = 150; // digits after the last repair
// States this far behind the best are dropped; a repair must fit in it.
constexpr long Beam = RemoveTwoCost + CloseRepairCost + 4 * Bits;
// Only states this close to the best try repairs: the others are on their
// way out.
constexpr long RepairingBeam = RemoveTwoCost + 12 * Bits;
constexpr long NoTextMargin = 4 * Bits;
constexpr std::size_t MostStatesPerPosition = 48;
constexpr std::size_t MostEventsHeld = std::size_t{1} << 18U;

// Decisions older than this many digits are final.
constexpr std::uint64_t Lag = 4096;
constexpr std::uint64_t CommitEvery = 4096;
// Digits looked at before the search starts, to choose the language.
constexpr std::size_t LanguageSample = 20000;

constexpr unsigned Contexts = SymbolCount * SymbolCount; // the last two symbols
constexpr unsigned NoText = Contexts;                    // the state for random digits
constexpr unsigned StateKinds = Contexts + 1;
constexpr unsigned StartContext = TextStart * SymbolCount + TextStart;
constexpr unsigned LongestStep = GroupLength + 2;
constexpr unsigned Slots = 8; // positions i to i + LongestStep
// A repair is only tried where the offset it leads to reads better over the
// next LookaheadGroups groups than the offset it leaves: clean text never
// pays for the candidates, and after a fault the new offset shows at once.
constexpr unsigned LookaheadGroups = 8;
constexpr unsigned LookaheadDigits = LookaheadGroups * GroupLength;
constexpr unsigned Ring = 64; // positions i to i + LongestStep + LookaheadDigits
constexpr unsigned PairMask = (1U << (2 * GroupLength)) - 1;

// One way to read a group around a fault: the written group it gives, and
// where in the digits read the fault's digits are (and for insertions their
// values, first digit in the highest bit).
struct Candidate {
    std::uint8_t group;
    std::uint8_t place;
    std::uint8_t digits;
};

template <std::size_t Most>
struct Candidates {
    std::array<Candidate, Most> list{};
    std::uint8_t count = 0;

    constexpr void add(Candidate c)
    {
        for (std::uint8_t i = 0; i < count; ++i) {
            if (list[i].group == c.group)
                return; // the same symbol: the earlier place stands for it
        }
        list[count++] = c;
    }
};

// Groups of five left when `removed` consecutive digits are taken out of
// GroupLength + removed digits.
template <unsigned Removed>
constexpr auto RemovalCandidates = [] {
    constexpr unsigned Read = GroupLength + Removed;
    std::array<Candidates<GroupLength + 1>, 1U << Read> table{};
    for (unsigned digits = 0; digits < (1U << Read); ++digits) {
        for (unsigned place = 0; place + Removed <= Read; ++place) {
            const unsigned tailBits = Read - place - Removed;
            const unsigned head = digits >> (Read - place);
            const unsigned tail = digits & ((1U << tailBits) - 1);
            const unsigned taken = (digits >> tailBits) & ((1U << Removed) - 1);
            table[digits].add({static_cast<std::uint8_t>((head << tailBits) | tail), static_cast<std::uint8_t>(place),
                               static_cast<std::uint8_t>(taken)});
        }
    }
    return table;
}();

// Groups of five made from GroupLength - inserted digits with `inserted`
// consecutive digits put in.
template <unsigned Inserted>
constexpr auto InsertionCandidates = [] {
    constexpr unsigned Read = GroupLength - Inserted;
    std::array<Candidates<(GroupLength - Inserted + 1) * (1U << Inserted)>, 1U << Read> table{};
    for (unsigned digits = 0; digits < (1U << Read); ++digits) {
        for (unsigned place = 0; place <= Read; ++place) {
            for (unsigned put = 0; put < (1U << Inserted); ++put) {
                const unsigned tailBits = Read - place;
                const unsigned head = digits >> tailBits;
                const unsigned tail = digits & ((1U << tailBits) - 1);
                const unsigned group = (((head << Inserted) | put) << tailBits) | tail;
                table[digits].add({static_cast<std::uint8_t>(group), static_cast<std::uint8_t>(place),
                                   static_cast<std::uint8_t>(put)});
            }
        }
    }
    return table;
}();

// The language whose pairs score the stream's start higher. Each stretch of
// 16 groups is read in whichever of the five offsets reads best there (a
// digit lost early moves the text to another offset), and only stretches
// that read like text count: on random digits the smoother model would win.
Language languageOf(std::string_view digits, unsigned transform)
{
    constexpr std::size_t Stretch = 16 * GroupLength;
    std::array<long, Languages.size()> totals{};
    for (std::size_t start = 0; start == 0 || start + Stretch + MaxOffset <= digits.size(); start += Stretch) {
        std::array<long, Languages.size()> best{};
        best.fill(std::numeric_limits<long>::min());
        for (std::size_t l = 0; l < Languages.size(); ++l) {
            const LanguageTables &tables = tablesOf(Languages[l]);
            for (std::size_t offset = 0; offset < GroupLength; ++offset) {
                long score = 0;
                unsigned previous = TextStart;
                const std::size_t end = std::min(digits.size(), start + offset + Stretch);
                for (std::size_t at = start + offset; at + GroupLength <= end; at += GroupLength) {
                    const unsigned symbol = codeValueUnder(transform, digits.substr(at, GroupLength));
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

std::string appliedRepairs(std::string_view digits, const std::vector<Repair> &repairs)
{
    std::string out;
    out.reserve(digits.size() + 2 * repairs.size());
    std::uint64_t next = 0;
    for (const Repair &repair : repairs) {
        const std::uint64_t at = std::min<std::uint64_t>(repair.position, digits.size());
        if (at >= next) {
            out.append(digits.substr(next, at - next));
            next = at;
        }
        if (repair.action == Repair::Action::Inserted)
            out.append(repair.digits);
        else
            next = std::max<std::uint64_t>(next, std::min<std::uint64_t>(at + repair.digits.size(), digits.size()));
    }
    out.append(digits.substr(std::min<std::uint64_t>(next, digits.size())));
    return out;
}

class Repairer::Search {
public:
    explicit Search(Reading reading)
        : reading_(reading)
        , transform_(reading.transform())
    {
        for (Slot &slot : slots_) {
            slot.score.fill(Unreached);
            slot.event.fill(0);
        }
        events_.push_back({});
    }

    void feed(std::string_view digits, RepairedPiece &out)
    {
        input_.append(digits);
        received_ += digits.size();
        if (!started_) {
            if (input_.size() < LanguageSample)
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
        commitPath(ending_.event, received_ + 1, out);
    }

    [[nodiscard]] Language language() const noexcept { return language_; }
    [[nodiscard]] std::uint64_t settledDigits() const noexcept { return emitted_; }

private:
    static constexpr long Unreached = std::numeric_limits<long>::min() / 4;

    static constexpr std::uint64_t NoRepair = std::numeric_limits<std::uint64_t>::max();

    // How far a repair moves the reading: digits taken out count forward.
    static int shiftOf(Repair::Action action, unsigned count)
    {
        return action == Repair::Action::Removed ? static_cast<int>(count) : -static_cast<int>(count);
    }

    struct Event {
        std::uint64_t position = NoRepair; // the root's: the last repair decided
        std::uint32_t previous = 0;
        Repair::Action action = Repair::Action::Inserted;
        std::uint8_t count = 0;
        std::uint8_t digits = 0;
    };

    struct Slot {
        std::array<long, StateKinds> score;
        std::array<std::uint32_t, StateKinds> event;
        std::vector<std::uint16_t> live;
        long best = Unreached;
    };

    void start()
    {
        started_ = true;
        language_ = languageOf(
            std::string_view(input_).substr(std::min<std::size_t>(reading_.offset, input_.size()), LanguageSample),
            transform_);
        tables_ = &tablesOf(language_);
        for (unsigned window = 0; window <= PairMask; ++window) {
            pairTable_[window] =
                static_cast<std::int16_t>(pairScore(*tables_, CodeValueUnder[transform_][window >> GroupLength],
                                                    CodeValueUnder[transform_][window & (SymbolCount - 1)]));
        }
        position_ = reading_.offset;
        if (position_ <= received_) {
            relax(position_, StartContext, 0, 0);
            relax(position_, NoText, 0, 0);
        }
        emitted_ = 0;
    }

    [[nodiscard]] char digitAt(std::uint64_t at) const { return input_[at - base_]; }

    void relax(std::uint64_t at, unsigned kind, long score, std::uint32_t event)
    {
        Slot &slot = slots_[at % Slots];
        long &current = slot.score[kind];
        if (current == Unreached) {
            slot.live.push_back(static_cast<std::uint16_t>(kind));
        } else if (score <= current) {
            return;
        }
        current = score;
        slot.event[kind] = event;
        slot.best = std::max(slot.best, score);
    }

    // Relaxes to a state reached through a repair; the event is recorded
    // only when the state improves.
    void relaxRepaired(std::uint64_t at, unsigned kind, long score, std::uint32_t previous, std::uint64_t position,
                       Repair::Action action, unsigned count, unsigned digits)
    {
        if (score < floor_)
            return;
        const Slot &slot = slots_[at % Slots];
        if (slot.score[kind] != Unreached && score <= slot.score[kind])
            return;
        events_.push_back(
            {position, previous, action, static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(digits)});
        relax(at, kind, score, static_cast<std::uint32_t>(events_.size() - 1));
    }

    // Scores, for every position up to `upTo` whose group has arrived, the
    // group that starts there after the group before it in the same offset.
    void scorePairsUpTo(std::uint64_t upTo)
    {
        while (pairsScoredTo_ < upTo && pairsScoredTo_ + GroupLength <= received_) {
            const std::uint64_t at = pairsScoredTo_;
            for (; shiftedTo_ < at + GroupLength; ++shiftedTo_)
                pairWindow_ = ((pairWindow_ << 1U) | (static_cast<unsigned>(digitAt(shiftedTo_)) & 1U)) & PairMask;
            pairScores_[at % Ring] = pairTable_[pairWindow_];
            ++pairsScoredTo_;
        }
    }

    // How well the next groups read from `at` on, in its offset.
    [[nodiscard]] long lookaheadAt(std::uint64_t at)
    {
        Lookahead &cached = lookaheads_[at % Ring];
        if (cached.position == at)
            return cached.score;
        long score = 0;
        for (unsigned g = 0; g < LookaheadGroups && at + g * GroupLength < pairsScoredTo_; ++g)
            score += pairScores_[(at + g * GroupLength) % Ring];
        cached = {at, score};
        return score;
    }

    // The digits from a position on, as far as a step reads: up to seven,
    // first in the highest bit, zeros past the end.
    struct Ahead {
        unsigned bits;
        std::uint64_t left; // digits that have arrived from there on

        [[nodiscard]] unsigned first(unsigned count) const { return bits >> (LongestStep - count); }
    };

    void expandText(std::uint64_t at, const Ahead &ahead, unsigned context, long score, std::uint32_t event, long floor,
                    long noTextHere)
    {
        const std::uint64_t left = ahead.left;
        const unsigned previous = context % SymbolCount;
        const auto next = [&](unsigned written) {
            const unsigned symbol = CodeValueUnder[transform_][written];
            return std::pair{static_cast<unsigned>(previous * SymbolCount + symbol),
                             tripleScore(*tables_, context, symbol)};
        };
        if (left >= GroupLength) {
            const auto [kind, gain] = next(ahead.first(GroupLength));
            if (score + gain >= floor)
                relax(at + GroupLength, kind, score + gain, event);
            if (score - LeaveTextCost >= floor)
                relax(at + GroupLength, NoText, score - LeaveTextCost, event);
        }
        // A repair that brings back an offset read shortly before costs
        // more: on clean text such repairs would leave the offset as it was
        // and could rewrite a short odd stretch (a run of one letter, a row
        // of single letters) into something that reads better.
        const auto undoing = [&](Repair::Action action, unsigned count) -> long {
            int shift = shiftOf(action, count);
            for (std::uint32_t e = event; events_[e].position != NoRepair && at < events_[e].position + CloseRepairs;
                 e = events_[e].previous) {
                shift += shiftOf(events_[e].action, events_[e].count);
                if (shift % static_cast<int>(GroupLength) == 0)
                    return CloseRepairCost;
                if (e == 0)
                    break;
            }
            return 0;
        };
        // Repairs are tried from text that reads better than random digits
        // there, and close enough to the best.
        const long repairingFloor = floor + Beam - RepairingBeam;
        if (score - RemoveOneCost < repairingFloor || score + NoTextMargin < noTextHere)
            return;
        const long staying = lookaheadAt(at + GroupLength);
        const auto worthTrying = [&](std::uint64_t to) { return lookaheadAt(to) > staying; };
        // Every repair of one kind and size that the look-ahead finds worth
        // it: `table` lists, for the digits ahead, where the repair goes and
        // which group it makes. Forced inline: this is the search's hottest
        // path, and as a call it cost a few per cent.
        const auto tryRepairs = [&](Repair::Action action, unsigned count, long cost, const auto &table)
            __attribute__((always_inline))
        {
            const unsigned span =
                action == Repair::Action::Removed ? unsigned{GroupLength} + count : unsigned{GroupLength} - count;
            if (left < span || !worthTrying(at + span))
                return;
            const auto &found = table[ahead.first(span)];
            for (std::uint8_t i = 0; i < found.count; ++i) {
                const Candidate &c = found.list[i];
                const auto [kind, gain] = next(c.group);
                relaxRepaired(at + span, kind, score + gain - cost - undoing(action, count), event, at + c.place,
                              action, count, c.digits);
            }
        };
        tryRepairs(Repair::Action::Removed, 1, RemoveOneCost, RemovalCandidates<1>);
        tryRepairs(Repair::Action::Inserted, 1, InsertOneCost, InsertionCandidates<1>);
        if (score - RemoveTwoCost < repairingFloor)
            return;
        tryRepairs(Repair::Action::Removed, 2, RemoveTwoCost, RemovalCandidates<2>);
        tryRepairs(Repair::Action::Inserted, 2, InsertTwoCost, InsertionCandidates<2>);
    }

    void expandNoText(std::uint64_t at, const Ahead &ahead, long score, std::uint32_t event)
    {
        if (ahead.left < GroupLength)
            return;
        const unsigned symbol = CodeValueUnder[transform_][ahead.first(GroupLength)];
        relax(at + GroupLength, NoText, score, event);
        const long entered = score - EnterTextCost + tripleScore(*tables_, StartContext, symbol);
        if (entered >= floor_)
            relax(at + GroupLength, static_cast<unsigned>(TextStart * SymbolCount + symbol), entered, event);
    }

    // Expands every position whose successors' digits have all arrived (all
    // of them when the stream has ended).
    void run(bool ended, RepairedPiece &out)
    {
        while (position_ < received_ && (ended || position_ + LongestStep + LookaheadDigits <= received_)) {
            if (ended)
                considerEnding(position_);
            expand(position_);
            ++position_;
            if (position_ >= emitted_ + Lag + CommitEvery)
                commitOlderThan(position_ - Lag, out);
        }
        trimInput();
    }

    // A way to the end leaves at most four digits unread; of equal ones the
    // one that reads more wins.
    void considerEnding(std::uint64_t at)
    {
        if (at + MaxOffset < received_)
            return;
        const Slot &slot = slots_[at % Slots];
        for (const std::uint16_t kind : slot.live) {
            if (slot.score[kind] >= ending_.score)
                ending_ = {slot.score[kind], slot.event[kind]};
        }
    }

    void expand(std::uint64_t at)
    {
        if (events_.size() >= MostEventsHeld)
            compact(0, 0); // only what live paths hold; nothing is decided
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
        scorePairsUpTo(at + LongestStep + LookaheadDigits);
        Ahead ahead{0, received_ - at};
        for (unsigned i = 0; i < LongestStep; ++i)
            ahead.bits = (ahead.bits << 1U) | (i < ahead.left ? static_cast<unsigned>(digitAt(at + i)) & 1U : 0U);
        // Text this far below random digits at the same place leads nowhere
        // that random digits followed by new text would not lead as cheaply.
        const long noTextHere = slot.score[NoText];
        const long dominated = noTextHere == Unreached ? Unreached : noTextHere - EnterTextCost - NoTextMargin;
        for (const std::uint16_t kind : slot.live) {
            const long score = slot.score[kind];
            if (score < floor || (kind != NoText && score < dominated))
                continue;
            if (kind == NoText)
                expandNoText(at, ahead, score, slot.event[kind]);
            else
                expandText(at, ahead, kind, score, slot.event[kind], floor, noTextHere);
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

    // The last event on `event`'s path that lies before `cut` (0: none since
    // the last commitment).
    [[nodiscard]] std::uint32_t lastBefore(std::uint32_t event, std::uint64_t cut) const
    {
        while (event != 0 && events_[event].position >= cut)
            event = events_[event].previous;
        return event;
    }

    void commitOlderThan(std::uint64_t cut, RepairedPiece &out)
    {
        // The best state ahead decides; states that disagree about what lies
        // before the cut are dropped.
        long best = Unreached;
        std::uint32_t bestEvent = 0;
        for (Slot &slot : slots_) {
            for (const std::uint16_t kind : slot.live) {
                if (slot.score[kind] > best) {
                    best = slot.score[kind];
                    bestEvent = slot.event[kind];
                }
            }
        }
        const std::uint32_t committed = lastBefore(bestEvent, cut);
        for (Slot &slot : slots_) {
            std::erase_if(slot.live, [&](std::uint16_t kind) {
                if (lastBefore(slot.event[kind], cut) == committed)
                    return false;
                slot.score[kind] = Unreached;
                return true;
            });
        }
        commitPath(committed, cut, out);
        compact(committed, cut);
    }

    // Gives out the digits before `cut` (and on to the end of a removal that
    // begins before it) with the repairs on the path ending at `last`, each
    // placed where its text reads best.
    void commitPath(std::uint32_t last, std::uint64_t cut, RepairedPiece &out)
    {
        std::vector<std::uint32_t> path;
        for (std::uint32_t e = lastBefore(last, cut); e != 0; e = events_[e].previous)
            path.push_back(e);
        const std::uint64_t end = std::min(cut, received_);
        if (!path.empty() && contexts_ == nullptr)
            contexts_ = &ContextModel::of(language_); // read in only when there is a repair to place
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
            const Event &e = events_[*it];
            const std::uint64_t next = it + 1 != path.rend() ? events_[*(it + 1)].position : end;
            Repair repair = placed({e.position, e.action, digitText(e.digits, e.count)}, next);
            emitDigitsTo(repair.position, out);
            if (repair.action == Repair::Action::Inserted) {
                out.digits += repair.digits;
                outputDigits_ += repair.digits.size();
                repairEnd_ = repair.position;
            } else {
                emitted_ += repair.digits.size();
                repairEnd_ = emitted_;
            }
            out.repairs.push_back(std::move(repair));
        }
        emitDigitsTo(end, out);
    }

    // The repair moved, among the digits between the last repair given out
    // and `next`, to where its text reads best.
    [[nodiscard]] Repair placed(const Repair &repair, std::uint64_t next) const
    {
        const std::uint64_t reach = PlacementReach + PlacementContext;
        // trimInput keeps these digits; base_ only guards the buffer.
        const std::uint64_t begin = std::max(
            {repairEnd_, base_, std::uint64_t{reading_.offset}, repair.position - std::min(repair.position, reach)});
        const std::uint64_t end = std::min(next, repair.position + repair.digits.size() + reach);
        if (begin > repair.position || end < begin)
            return repair;
        // No repair lies between `begin` and the digits given out, so the
        // output's groups fix where those of `begin` start.
        const std::uint64_t outputBegin = outputDigits_ + begin - emitted_;
        const auto phase = static_cast<unsigned>((outputBegin - reading_.offset) % GroupLength);
        const auto skip = static_cast<unsigned>((GroupLength - phase) % GroupLength);
        const RepairSurroundings around{std::string_view(input_).substr(begin - base_, end - begin), begin, emitted_,
                                        skip};
        return bestPlacement(repair, around, transform_, *contexts_);
    }

    void emitDigitsTo(std::uint64_t to, RepairedPiece &out)
    {
        if (to <= emitted_)
            return;
        out.digits.append(std::string_view(input_).substr(emitted_ - base_, to - emitted_));
        outputDigits_ += to - emitted_;
        emitted_ = to;
    }

    // Keeps only the events on live paths since the cut; the committed one
    // becomes the root.
    void compact(std::uint32_t committed, std::uint64_t cut)
    {
        Event root = events_[committed];
        root.previous = 0;
        std::vector<Event> kept{root};
        remap_.assign(events_.size(), std::numeric_limits<std::uint32_t>::max());
        remap_[0] = 0;
        remap_[committed] = 0;
        const auto keep = [&](auto &self, std::uint32_t event) -> std::uint32_t {
            if (remap_[event] != std::numeric_limits<std::uint32_t>::max())
                return remap_[event];
            if (events_[event].position < cut)
                return remap_[event] = 0;
            const std::uint32_t previous = self(self, events_[event].previous);
            Event copy = events_[event];
            copy.previous = previous;
            kept.push_back(copy);
            return remap_[event] = static_cast<std::uint32_t>(kept.size() - 1);
        };
        for (Slot &slot : slots_) {
            for (const std::uint16_t kind : slot.live)
                slot.event[kind] = keep(keep, slot.event[kind]);
        }
        events_ = std::move(kept);
    }

    void trimInput()
    {
        // Digits given out stay as long as a repair after them may read them:
        // what a repair reads must not depend on how the input came in pieces.
        const std::uint64_t readable = PlacementReach + PlacementContext;
        const std::uint64_t keepFrom = std::min({emitted_ - std::min(emitted_, readable), position_, shiftedTo_});
        // Half the buffer at least, so that moving the rest stays linear.
        if (keepFrom - base_ >= (std::uint64_t{1} << 16U) && keepFrom - base_ >= input_.size() / 2) {
            input_.erase(0, keepFrom - base_);
            base_ = keepFrom;
        }
    }

    Reading reading_;
    unsigned transform_;
    Language language_ = Language::German;
    const LanguageTables *tables_ = &GermanTables;
    const ContextModel *contexts_ = nullptr;
    bool started_ = false;
    std::string input_; // the digits from base_ on
    std::uint64_t base_ = 0;
    std::uint64_t received_ = 0;
    std::uint64_t position_ = 0;     // the next position to expand
    std::uint64_t emitted_ = 0;      // digits given out so far
    std::uint64_t outputDigits_ = 0; // repaired digits given out so far
    std::uint64_t repairEnd_ = 0;    // where the digits after the last repair given out begin
    std::array<Slot, Slots> slots_{};
    std::array<long, GroupLength> recentBest_{Unreached, Unreached, Unreached, Unreached, Unreached};
    std::vector<Event> events_;
    std::vector<std::uint32_t> remap_;
    long floor_ = Unreached; // states below it are not worth keeping
    std::array<std::int16_t, PairMask + 1> pairTable_{};
    std::array<long, Ring> pairScores_{};
    std::uint64_t pairsScoredTo_ = 0;
    std::uint64_t shiftedTo_ = 0;
    unsigned pairWindow_ = 0;
    struct Lookahead {
        std::uint64_t position = std::numeric_limits<std::uint64_t>::max();
        long score = 0;
    };
    std::array<Lookahead, Ring> lookaheads_{};
    struct Ending {
        long score = Unreached;
        std::uint32_t event = 0;
    } ending_;
};

Repairer::Repairer(Reading reading)
    : search_(std::make_unique<Search>(reading))
{
}

Repairer::~Repairer() = default;

void Repairer::feed(std::string_view digits, RepairedPiece &out)
{
    search_->feed(digits, out);
}

void Repairer::finish(RepairedPiece &out)
{
    search_->finish(out);
}

Language Repairer::language() const noexcept
{
    return search_->language();
}

std::uint64_t Repairer::settledDigits() const noexcept
{
    return search_->settledDigits();
}

RepairResult repairDigits(std::string_view digits, Reading reading)
{
    Repairer repairer(reading);
    RepairedPiece piece;
    repairer.feed(digits, piece);
    repairer.finish(piece);
    RepairResult result;
    result.digits = std::move(piece.digits);
    result.repairs = std::move(piece.repairs);
    ReadingDecoder decoder(reading);
    decoder.feed(result.digits, result.text);
    result.leftOver = decoder.pendingDigits();
    return result;
}

} // namespace qex
