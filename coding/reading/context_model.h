// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// How likely a symbol is after up to four symbols before it, where the
// triples see two: a back-off model whose longest contexts learnt from more
// text than the triples. Repair asks it only where the search leaves a
// choice open (which digits were lost, and where exactly), as it is slower
// than the triples' one look-up.
//
// The generated tables are text: a trie of contexts, breadth first. First
// the 32768 contexts of three symbols in code order, then every longer
// stored context in the order it appears as a child. A node is one
// character for its back-off weight, then for each stored next symbol (in
// code order) the symbol and one character for its cost, then '|'. Costs
// are quarter bits counted from '0'; a weight is stored as the cost of
// its factor plus 32. A symbol's cost after a context is its stored cost,
// or the context's weight plus its cost after the context one shorter,
// down to the triples.
#pragma once

#include "reading/text_model.h"

#include "rules/alphabets.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace qex {

class ContextModel {
public:
    static constexpr std::size_t LongestContext = 4;

    // `lines`: the generated table's text, cut anywhere.
    ContextModel(std::span<const std::string_view> lines, const LanguageTables &tables);

    [[nodiscard]] static const ContextModel &of(Language language);
    // The other alphabets learnt no long contexts: their triples alone.
    [[nodiscard]] static const ContextModel &of(Alphabet alphabet, Language language);

    // The cost of `symbol` (a code value) after `history` (code values,
    // oldest first, at least two), in eighths of a bit like the tables'.
    [[nodiscard]] int cost(std::span<const std::uint8_t> history, unsigned symbol) const noexcept;
    // The same from the triples alone: one look-up.
    [[nodiscard]] int tripleCost(std::span<const std::uint8_t> history, unsigned symbol) const noexcept
    {
        const std::size_t last = history.size() - 1;
        return tables_->triples[(std::size_t{history[last - 1]} * SymbolCount + history[last]) * SymbolCount + symbol];
    }

private:
    // Eight bytes, so that more of the trie stays in the caches.
    struct Node {
        std::uint32_t symbols = 0; // bit s: symbol s stored after this context
        std::uint32_t firstChild : 24 = 0;
        std::uint32_t backoffSteps : 8 = 0; // as stored: quarter bits, BackoffZero for none
    };
    static_assert(sizeof(Node) == 8);

    [[nodiscard]] const Node *find(std::span<const std::uint8_t> context) const noexcept;

    std::vector<Node> nodes_;
    std::vector<std::uint8_t> costs_; // per child, eighths of a bit
    const LanguageTables *tables_;
};

} // namespace qex
