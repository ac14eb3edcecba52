// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "placement.h"

#include "reading.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace qex {
namespace {

constexpr std::size_t History = ContextModel::LongestContext;
constexpr std::size_t NoSymbol = SymbolCount;
// Only placements whose text the triples find at most this much less likely
// than the best one are read with the long contexts: the triples rule out
// most symbols a placement makes at a fraction of the cost.
constexpr long TripleMargin = 12 * ScoreUnitsPerBit;

enum class Model { Triples, Long };

// The text of the surroundings with the repair made at one place. Groups
// wholly before the place read the digits as they are, groups wholly after
// it the digits moved by the repair; only the one or two groups across the
// place differ from one place to another.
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
            before_[k] = at + GroupLength <= digits_.size() ? symbolAt(at, {}) : 0;
            if (inserted_)
                after_[k] = at >= count_ ? symbolAt(at - count_, {}) : 0;
            else
                after_[k] = symbolAt(at + count_, {});
        }
    }

    [[nodiscard]] std::size_t groups() const noexcept { return groups_; }
    // The group that holds output digit `at` (the first one, before `skip`).
    [[nodiscard]] std::size_t groupOf(std::size_t at) const noexcept
    {
        return at > skip_ ? std::min(groups_, (at - skip_) / GroupLength) : 0;
    }

    // Scores from group `from` on; sums over the unchanged stretches are
    // kept for both models.
    void scoreFrom(std::size_t from)
    {
        from_ = from;
        for (const Model model : {Model::Triples, Model::Long}) {
            auto &before = beforeSums_[static_cast<std::size_t>(model)];
            auto &after = afterSums_[static_cast<std::size_t>(model)];
            before.assign(groups_ + 1, 0);
            for (std::size_t k = from; k < groups_; ++k)
                before[k + 1] = before[k] + costAt(before_, k, model);
            after.assign(groups_ + 1, 0);
            for (std::size_t k = groups_; k-- > from;)
                after[k] = after[k + 1] + costAt(after_, k, model);
        }
    }

    // Different numbers for texts that differ, below keys().
    [[nodiscard]] std::size_t keys() const noexcept { return (groups_ + 1) * (NoSymbol + 1) * (NoSymbol + 1); }

    // Makes the text with the repair at local index `place`, putting in
    // `put` (insertions); returns what tells it from the others: the first
    // group that holds digits from both sides of the place and their symbols.
    [[nodiscard]] std::size_t placeAt(std::size_t place, std::string_view put)
    {
        first_ = place >= skip_ + GroupLength ? (place - skip_) / GroupLength : 0;
        last_ = first_;
        const std::size_t changedEnd = place + (inserted_ ? count_ : 0);
        while (last_ < groups_ && skip_ + last_ * GroupLength < changedEnd)
            ++last_;
        text_.assign(before_.begin(), before_.begin() + static_cast<std::ptrdiff_t>(std::min(first_, groups_)));
        std::array<std::size_t, 2> mixed{NoSymbol, NoSymbol};
        for (std::size_t k = first_; k < last_; ++k) {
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
            text_.push_back(symbolAt(0, std::string_view(group.data(), group.size())));
            mixed[k - first_] = text_.back();
        }
        mixedEnd_ = std::min(groups_, last_ + History);
        for (std::size_t k = last_; k < mixedEnd_; ++k)
            text_.push_back(after_[k]);
        return (first_ * (NoSymbol + 1) + mixed[0]) * (NoSymbol + 1) + mixed[1];
    }

    // The cost of the text placeAt made.
    [[nodiscard]] long cost(Model model) const
    {
        const auto m = static_cast<std::size_t>(model);
        const std::size_t scoredFrom = std::max(first_, from_);
        long total = beforeSums_[m][scoredFrom] - beforeSums_[m][from_];
        for (std::size_t k = scoredFrom; k < mixedEnd_; ++k)
            total += costAt(text_, k, model);
        return total + afterSums_[m][std::max(mixedEnd_, from_)];
    }

private:
    [[nodiscard]] std::uint8_t symbolAt(std::size_t at, std::string_view group) const
    {
        const std::string_view digits = group.empty() ? digits_.substr(at, GroupLength) : group;
        unsigned written = 0;
        for (const char digit : digits)
            written = (written << 1U) | (static_cast<unsigned>(digit) & 1U);
        return CodeValueUnder[transform_][written];
    }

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
    std::size_t from_ = 0;
    std::vector<std::uint8_t> before_;
    std::vector<std::uint8_t> after_;
    std::array<std::vector<long>, 2> beforeSums_;
    std::array<std::vector<long>, 2> afterSums_;
    std::vector<std::uint8_t> text_;
    std::size_t first_ = 0;    // the first group across the place
    std::size_t last_ = 0;     // the first group after it
    std::size_t mixedEnd_ = 0; // the first group whose history lies after it
};

} // namespace

Repair bestPlacement(const Repair &repair, const RepairSurroundings &around, unsigned transform,
                     const ContextModel &model)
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
    text.scoreFrom(text.groupOf(first - around.begin));

    struct Placement {
        std::uint64_t position;
        unsigned value;
        long tripleCost;
    };
    std::vector<Placement> placements;
    std::vector<bool> seen(text.keys());
    std::string put(count, '0');
    const auto putFor = [&](unsigned value) {
        for (std::size_t i = 0; i < count; ++i)
            put[i] = ((value >> (count - 1 - i)) & 1U) != 0 ? '1' : '0';
        return std::string_view(put);
    };
    long bestTriples = std::numeric_limits<long>::max();
    for (std::uint64_t position = first; position <= last; ++position) {
        for (unsigned value = 0; value < (inserted ? 1U << count : 1U); ++value) {
            // Places that make the same symbols make the same text.
            const std::size_t key = text.placeAt(position - around.begin, putFor(value));
            if (seen[key])
                continue;
            seen[key] = true;
            placements.push_back({position, value, text.cost(Model::Triples)});
            bestTriples = std::min(bestTriples, placements.back().tripleCost);
        }
    }

    (void)text.placeAt(repair.position - around.begin, repair.digits);
    Repair best = repair;
    long bestCost = text.cost(Model::Long);
    for (const Placement &p : placements) {
        if (p.tripleCost > bestTriples + TripleMargin)
            continue;
        (void)text.placeAt(p.position - around.begin, putFor(p.value));
        const long cost = text.cost(Model::Long);
        if (cost < bestCost) {
            bestCost = cost;
            best = {p.position, repair.action,
                    inserted ? put : std::string(around.digits.substr(p.position - around.begin, count))};
        }
    }
    return best;
}

} // namespace qex
