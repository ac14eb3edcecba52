// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// The kinds of repair the search tries, each with its cost and the groups
// it can make. A step of the search reads one group; a repair reads a few
// digits more or fewer than five and makes a group of them by taking digits
// out or putting them in. A new kind of repair is a new entry in
// RepairKinds, with a table of what it makes of the digits it reads.
#pragma once

#include "reading/repairs.h"
#include "reading/text_model.h"

#include <array>
#include <cstdint>

namespace qex {

// Scores are in eighths of a bit, as the model's.
inline constexpr long RemoveOneCost = 14 * ScoreUnitsPerBit;
inline constexpr long RemoveTwoCost = 16 * ScoreUnitsPerBit;
inline constexpr long InsertOneCost = 14 * ScoreUnitsPerBit;
inline constexpr long InsertTwoCost = 16 * ScoreUnitsPerBit;

// The most digits one step reads: a group with two digits taken out.
inline constexpr unsigned LongestStep = GroupLength + 2;

// One way to read a group around a fault: the written group it gives, and
// where in the digits read the fault's digits are (and for insertions their
// values, first digit in the highest bit).
struct Candidate {
    std::uint8_t group;
    std::uint8_t place;
    std::uint8_t digits;
};

// Every group a kind of repair can make of the digits it reads, each group
// once: of places that make the same symbol, the earliest stands for it.
struct Candidates {
    static constexpr std::size_t Most = 16; // two digits put in: 4 places × 4 values
    std::array<Candidate, Most> list{};
    std::uint8_t count = 0;

    constexpr void add(Candidate c)
    {
        for (std::uint8_t i = 0; i < count; ++i) {
            if (list[i].group == c.group)
                return;
        }
        list[count++] = c;
    }
};

// Indexed by the digits a repair reads, first digit in the highest bit.
using CandidateTable = std::array<Candidates, 1U << LongestStep>;

// Groups of five left when `Removed` consecutive digits are taken out of
// GroupLength + Removed digits.
template <unsigned Removed>
inline constexpr CandidateTable RemovalCandidates = [] {
    constexpr unsigned Read = GroupLength + Removed;
    CandidateTable table{};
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

// Groups of five made from GroupLength - Inserted digits with `Inserted`
// consecutive digits put in.
template <unsigned Inserted>
inline constexpr CandidateTable InsertionCandidates = [] {
    constexpr unsigned Read = GroupLength - Inserted;
    CandidateTable table{};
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

struct RepairKind {
    Repair::Action action;
    unsigned count; // digits put in or taken out
    long cost;
    unsigned span; // digits read for one group
    const CandidateTable *candidates;
};

// Cheapest first: the search stops trying at the first it cannot afford.
inline constexpr std::array<RepairKind, 4> RepairKinds{{
    {Repair::Action::Removed, 1, RemoveOneCost, GroupLength + 1, &RemovalCandidates<1>},
    {Repair::Action::Inserted, 1, InsertOneCost, GroupLength - 1, &InsertionCandidates<1>},
    {Repair::Action::Removed, 2, RemoveTwoCost, GroupLength + 2, &RemovalCandidates<2>},
    {Repair::Action::Inserted, 2, InsertTwoCost, GroupLength - 2, &InsertionCandidates<2>},
}};

inline constexpr long CheapestRepair = RemoveOneCost;
inline constexpr long CostliestRepair = RemoveTwoCost;

static_assert([] {
    long previous = CheapestRepair;
    for (const RepairKind &kind : RepairKinds) {
        if (kind.cost < previous || kind.cost > CostliestRepair || kind.span > LongestStep)
            return false;
        previous = kind.cost;
    }
    return RepairKinds.front().cost == CheapestRepair;
}());

} // namespace qex
