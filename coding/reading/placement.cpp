// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "reading/placement.h"

#include "reading/reading.h"
#include "rules/symbol_code_table.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qex {
namespace {

constexpr std::size_t History = ContextModel::LongestContext;
constexpr std::size_t NoSymbol = SymbolCount;
// Only placements whose text the triples find at most this much less likely
// than the best one are read with the long contexts: the triples rule out
// most symbols a placement makes, at a fraction of the cost.
constexpr long TripleMargin = 9 * ScoreUnitsPerBit;
// And only those the long contexts find at most this much less likely than
// the best one are read by their words.
constexpr long WordMargin = 12 * ScoreUnitsPerBit;

enum class Model { Triples, Long };

// The text around a repair with the repair made at one place. Groups wholly
// before the place read the digits as they are, groups wholly after it the
// digits moved by the repair; only the one or two groups across the place,
// and the costs of the few after them whose history holds those, differ from
// one place to another. Costs are compared, not kept: stretches that every
// placement reads alike are left out of them.
class Surroundings {
public:
    Surroundings(const RepairSurroundings &around, const Repair &repair, unsigned transform, const ContextModel &model)
        : digits_(around.digits)
        , skip_(around.skip)
        , inserted_(repair.action == Repair::Action::Inserted)
        , count_(repair.digits.size())
        , transform_(transform)
        , model_(model)
    {
        const std::size_t length = inserted_ ? digits_.size() + count_ : digits_.size() - count_;
        groups_ = length >= skip_ ? (length - skip_) / GroupLength : 0;
        before_.resize(groups_);
        after_.resize(groups_);
        for (std::size_t k = 0; k < groups_; ++k) {
            const std::size_t at = skip_ + k * GroupLength;
            before_[k] = at + GroupLength <= digits_.size() ? symbolAt(digits_.substr(at, GroupLength)) : 0;
            if (inserted_)
                after_[k] = at >= count_ ? symbolAt(digits_.substr(at - count_, GroupLength)) : 0;
            else
                after_[k] = symbolAt(digits_.substr(at + count_, GroupLength));
        }
    }

    // Different numbers for texts that differ, below keys().
    [[nodiscard]] std::size_t keys() const noexcept { return (groups_ + 1) * (NoSymbol + 1) * (NoSymbol + 1); }

    // Makes the text with the repair at local index `place`, putting in
    // `put` (insertions); returns what tells it from the others: the first
    // group that holds digits from both sides of the place and its symbols.
    [[nodiscard]] std::size_t placeAt(std::size_t place, std::string_view put)
    {
        first_ = place >= skip_ + GroupLength ? (place - skip_) / GroupLength : 0;
        std::size_t last = first_;
        const std::size_t changedEnd = place + (inserted_ ? count_ : 0);
        while (last < groups_ && skip_ + last * GroupLength < changedEnd)
            ++last;
        text_.assign(before_.begin(), before_.begin() + static_cast<std::ptrdiff_t>(std::min(first_, groups_)));
        std::array<std::size_t, 2> mixed{NoSymbol, NoSymbol};
        for (std::size_t k = first_; k < last; ++k) {
            std::array<char, GroupLength> group{};
            for (std::size_t i = 0; i < GroupLength; ++i) {
                const std::size_t at = skip_ + k * GroupLength + i;
                if (at < place)
                    group[i] = digits_[at];
                else if (inserted_)
                    group[i] = at < place + count_ ? put[at - place] : digits_[at - count_];
                else
                    group[i] = digits_[at + count_];
            }
            text_.push_back(symbolAt(std::string_view(group.data(), group.size())));
            mixed[k - first_] = text_.back();
        }
        end_ = std::min(groups_, last + History);
        for (std::size_t k = last; k < end_; ++k)
            text_.push_back(after_[k]);
        return (first_ * (NoSymbol + 1) + mixed[0]) * (NoSymbol + 1) + mixed[1];
    }

    // The text placeAt made, on to the end of the surroundings.
    [[nodiscard]] std::vector<std::uint8_t> wholeText() const
    {
        std::vector<std::uint8_t> whole(text_);
        whole.insert(whole.end(), after_.begin() + static_cast<std::ptrdiff_t>(std::min(end_, groups_)), after_.end());
        return whole;
    }

    // The groups the text placeAt made reads apart from the others.
    [[nodiscard]] std::size_t changedBegin() const noexcept { return first_; }
    [[nodiscard]] std::size_t changedEnd() const noexcept { return end_; }

    // Readies cost(model) for texts whose changed groups begin within
    // `begins` and end within `ends` (both as [least, most]).
    void sumsFor(Model model, std::array<std::size_t, 2> begins, std::array<std::size_t, 2> ends)
    {
        auto &before = beforeSums_[static_cast<std::size_t>(model)];
        auto &after = afterSums_[static_cast<std::size_t>(model)];
        before.assign(groups_ + 1, 0);
        for (std::size_t k = begins[0]; k < begins[1]; ++k)
            before[k + 1] = before[k] + costAt(before_, k, model);
        after.assign(groups_ + 1, 0);
        for (std::size_t k = ends[1]; k-- > ends[0];)
            after[k] = after[k + 1] + costAt(after_, k, model);
    }

    // The cost of the text placeAt made, less what all texts share.
    [[nodiscard]] long cost(Model model) const
    {
        const auto m = static_cast<std::size_t>(model);
        long total = beforeSums_[m][first_] + afterSums_[m][end_];
        for (std::size_t k = first_; k < end_; ++k)
            total += costAt(text_, k, model);
        return total;
    }

    [[nodiscard]] int longCost(const std::vector<std::uint8_t> &symbols, std::size_t k) const
    {
        return costAt(symbols, k, Model::Long);
    }

private:
    [[nodiscard]] std::uint8_t symbolAt(std::string_view group) const { return codeValueUnder(transform_, group); }

    [[nodiscard]] int costAt(const std::vector<std::uint8_t> &symbols, std::size_t k, Model model) const
    {
        std::array<std::uint8_t, History> history{};
        history.fill(static_cast<std::uint8_t>(TextStart));
        for (std::size_t i = 1; i <= History && i <= k; ++i)
            history[History - i] = symbols[k - i];
        return model == Model::Long ? model_.cost(history, symbols[k]) : model_.tripleCost(history, symbols[k]);
    }

    std::string_view digits_;
    std::size_t skip_;
    bool inserted_;
    std::size_t count_;
    unsigned transform_;
    const ContextModel &model_;
    std::size_t groups_ = 0;
    std::vector<std::uint8_t> before_; // each group of the digits as they are
    std::vector<std::uint8_t> after_;  // each group of the digits moved by the repair
    std::array<std::vector<long>, 2> beforeSums_;
    std::array<std::vector<long>, 2> afterSums_;
    std::vector<std::uint8_t> text_;
    std::size_t first_ = 0; // the first group across the place
    std::size_t end_ = 0;   // the first group after those whose history holds it
};

// The symbols of `text` that the words read: the words the groups
// [changedBegin, changedEnd) touch and one more either side, for how well
// they fit beside them; nothing where the text may cut one off.
std::optional<std::pair<std::size_t, std::size_t>> wordSpan(const std::vector<std::uint8_t> &text,
                                                            std::size_t changedBegin, std::size_t changedEnd)
{
    std::size_t from = std::min(changedBegin, text.size());
    while (from > 0 && isLetterCode(text[from - 1]))
        --from;
    if (from >= 2 && text[from - 1] == TextStart && isLetterCode(text[from - 2])) {
        std::size_t b = from - 2;
        while (b > 0 && isLetterCode(text[b - 1]))
            --b;
        if (b > 0)
            from = b;
    }
    std::size_t to = std::min(changedEnd, text.size());
    while (to < text.size() && isLetterCode(text[to]))
        ++to;
    if (to + 1 < text.size() && text[to] == TextStart && isLetterCode(text[to + 1])) {
        std::size_t e = to + 1;
        while (e < text.size() && isLetterCode(text[e]))
            ++e;
        if (e < text.size())
            to = e;
    }
    if (from == 0 || to >= text.size())
        return std::nullopt;
    return std::pair{from, to};
}

// What the words and the long contexts together make of the symbols [from,
// to) of the text placeAt made last, which ends at a sign: each word by the
// word model mixed with its letters' cost, a known word the likelier where
// it fits the word before, in a language that joins them a compound of two
// known words as such.
long wordsCost(const Surroundings &text, const WordModel &words, std::size_t from, std::size_t to)
{
    const std::vector<std::uint8_t> symbols = text.wholeText();
    long cost = 0;
    std::string word;
    std::string before;
    for (std::size_t k = from; k < to;) {
        if (!isLetterCode(symbols[k])) {
            cost += text.longCost(symbols, k++);
            before.clear();
            continue;
        }
        long letters = 0;
        word.clear();
        for (; isLetterCode(symbols[k]); ++k) {
            letters += text.longCost(symbols, k);
            word.push_back(outputSymbolOf(symbols[k]));
        }
        // A word the model lacks may be a compound of two it knows
        // (BAHNHOF, where BAINHOF is nothing). A known word's share holds
        // that it ends, not how: a sign other than a blank costs it what the
        // letters make of that sign.
        std::optional<long> known = words.cost(word);
        if (known && !before.empty())
            *known -= words.fitAfter(before, word).score;
        else if (!known && words.joinsCompounds())
            known = words.compoundCost(word);
        const long ending = text.longCost(symbols, k);
        const bool blank = symbols[k++] == TextStart;
        if (known && !blank)
            *known += ending;
        cost += WordModel::mixedCostOf(known, letters + ending);
        before = blank ? word : std::string();
    }
    return cost;
}

} // namespace

Repair bestPlacement(const Repair &repair, const RepairSurroundings &around, unsigned transform,
                     const ContextModel &model, const WordModel *words)
{
    const std::uint64_t end = around.begin + around.digits.size();
    const bool inserted = repair.action == Repair::Action::Inserted;
    const std::size_t count = repair.digits.size();
    if (count == 0 || count > 2 || repair.position < around.begin || repair.position + (inserted ? 0 : count) > end)
        return repair;
    const std::uint64_t first =
        std::max({around.begin, around.movableFrom, repair.position - std::min(repair.position, PlacementReach)});
    const std::uint64_t last = std::min(repair.position + PlacementReach, inserted ? end : end - count);
    if (first > last || repair.position < first)
        return repair;

    Surroundings text(around, repair, transform, model);
    const auto putFor = [count](unsigned value) { return digitText(value, static_cast<unsigned>(count)); };
    struct Placement {
        std::uint64_t position;
        unsigned value;
        std::size_t changedBegin;
        std::size_t changedEnd;
        long tripleCost = 0;
        long longCost = 0;
    };
    // Every text the placements make, once: places that make the same
    // symbols make the same text.
    std::vector<Placement> placements;
    std::vector<bool> seen(text.keys());
    const auto add = [&](std::uint64_t position, unsigned value) {
        const std::size_t key = text.placeAt(position - around.begin, putFor(value));
        if (seen[key])
            return;
        seen[key] = true;
        placements.push_back({position, value, text.changedBegin(), text.changedEnd()});
    };
    unsigned given = 0;
    for (std::size_t i = 0; i < count; ++i)
        given = (given << 1U) | (repair.digits[i] == '1' ? 1U : 0U);
    add(repair.position, inserted ? given : 0U); // first, so that it stays where no other reads better
    for (std::uint64_t position = first; position <= last; ++position) {
        for (unsigned value = 0; value < (inserted ? 1U << count : 1U); ++value)
            add(position, value);
    }

    // The least and most first and end of the changed groups, over the
    // placements that `use` takes.
    const auto changedRanges = [&](const auto &use) {
        std::array<std::size_t, 2> begins{std::numeric_limits<std::size_t>::max(), 0};
        std::array<std::size_t, 2> ends = begins;
        for (std::size_t i = 0; i < placements.size(); ++i) {
            if (!use(i))
                continue;
            const Placement &p = placements[i];
            begins = {std::min(begins[0], p.changedBegin), std::max(begins[1], p.changedBegin)};
            ends = {std::min(ends[0], p.changedEnd), std::max(ends[1], p.changedEnd)};
        }
        return std::pair{begins, ends};
    };

    const auto [allBegins, allEnds] = changedRanges([](std::size_t) { return true; });
    text.sumsFor(Model::Triples, allBegins, allEnds);
    long bestTriples = std::numeric_limits<long>::max();
    for (Placement &p : placements) {
        (void)text.placeAt(p.position - around.begin, putFor(p.value));
        p.tripleCost = text.cost(Model::Triples);
        bestTriples = std::min(bestTriples, p.tripleCost);
    }
    const auto kept = [&](std::size_t i) { return i == 0 || placements[i].tripleCost <= bestTriples + TripleMargin; };

    const auto [keptBegins, keptEnds] = changedRanges(kept);
    text.sumsFor(Model::Long, keptBegins, keptEnds);
    std::size_t bestIndex = 0;
    long bestCost = std::numeric_limits<long>::max();
    for (std::size_t i = 0; i < placements.size(); ++i) {
        if (!kept(i))
            continue;
        (void)text.placeAt(placements[i].position - around.begin, putFor(placements[i].value));
        const long cost = text.cost(Model::Long);
        placements[i].longCost = cost;
        if (cost < bestCost) {
            bestCost = cost;
            bestIndex = i;
        }
    }
    // The placements the long contexts find nearly as likely as the best
    // are read by their words too: of the symbols a lost digit leaves, the
    // letters often like a misspelt word as well as the right one.
    if (words != nullptr) {
        (void)text.placeAt(placements[0].position - around.begin, putFor(placements[0].value));
        const std::optional<std::pair<std::size_t, std::size_t>> span =
            wordSpan(text.wholeText(), keptBegins[0], keptEnds[1]);
        long bestWords = std::numeric_limits<long>::max();
        for (std::size_t i = 0; span && i < placements.size(); ++i) {
            if (!kept(i) || placements[i].longCost > bestCost + WordMargin)
                continue;
            (void)text.placeAt(placements[i].position - around.begin, putFor(placements[i].value));
            const long cost = wordsCost(text, *words, span->first, span->second);
            if (cost < bestWords) {
                bestWords = cost;
                bestIndex = i;
            }
        }
    }
    if (bestIndex == 0)
        return repair;
    const Placement &best = placements[bestIndex];
    return {best.position, repair.action,
            inserted ? putFor(best.value) : std::string(around.digits.substr(best.position - around.begin, count))};
}

} // namespace qex
