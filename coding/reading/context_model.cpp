// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "reading/context_model.h"

#include "reading/alphabet_model.h"
#include "reading/tables/context_model_tables.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace qex {
namespace {

// Contexts of two symbols are left to the triples, so the trie starts at three, and find() needs
// at least that many to form its first index.
constexpr std::size_t ShortestContext = 3;
constexpr std::size_t ShortContexts = std::size_t{SymbolCount} * SymbolCount * SymbolCount;
constexpr int UnitsPerStep = ScoreUnitsPerBit / 4; // stored in quarter bits
constexpr int BackoffZero = 32;
constexpr char NodeEnd = '|';

// Without a popcount instruction in the target, std::popcount calls out.
[[nodiscard]] constexpr unsigned bitsBelow(std::uint32_t symbols, unsigned symbol) noexcept
{
    // Keeps the bits under `symbol`, then adds them up in pairs, fours and bytes; the
    // multiplication gathers the byte sums in the top byte. Symbols 0b10110 with symbol 4 leave
    // 0b0110, which gives 2.
    std::uint32_t v = symbols & ((1U << symbol) - 1);
    v = v - ((v >> 1U) & 0x55555555U);
    v = (v & 0x33333333U) + ((v >> 2U) & 0x33333333U);
    return (((v + (v >> 4U)) & 0x0F0F0F0FU) * 0x01010101U) >> 24U;
}

} // namespace

ContextModel::ContextModel(std::span<const std::string_view> lines, const LanguageTables &tables)
    : tables_(&tables)
{
    // Joined first, since a line may end in the middle of a node.
    std::string encoded;
    for (const std::string_view line : lines)
        encoded += line;
    std::size_t at = 0;
    while (at < encoded.size()) {
        Node node;
        node.backoffSteps = static_cast<std::uint32_t>(encoded[at++] - '0') & 0xFFU;
        // Places the node's costs and its children alike: the child whose cost is costs_[i] is
        // nodes_[ShortContexts + i]. This holds only while the table stays breadth first.
        node.firstChild = static_cast<std::uint32_t>(costs_.size()) & 0xFFFFFFU;
        // '|' ends a node only where a symbol is due, so a cost written with that character is
        // still read as a cost.
        while (at + 1 < encoded.size() && encoded[at] != NodeEnd) {
            node.symbols |= 1U << CodeValueOfByte[static_cast<unsigned char>(encoded[at])];
            costs_.push_back(static_cast<std::uint8_t>((encoded[at + 1] - '0') * UnitsPerStep));
            at += 2;
        }
        ++at;
        nodes_.push_back(node);
    }
    // find() looks up three-symbol contexts unchecked, so all of them must exist. With no lines,
    // each gets no symbols and a weight of zero, and cost() comes down to the triples unchanged.
    if (nodes_.size() < ShortContexts)
        nodes_.resize(ShortContexts, Node{0, static_cast<std::uint32_t>(costs_.size()) & 0xFFFFFFU, BackoffZero});
}

const ContextModel &ContextModel::of(Language language)
{
    if (language == Language::German) {
        static const ContextModel german(GermanContexts, GermanTables);
        return german;
    }
    static const ContextModel english(EnglishContexts, EnglishTables);
    return english;
}

const ContextModel &ContextModel::of(Alphabet alphabet, Language language)
{
    if (alphabet == Alphabet::Qex)
        return of(language);
    // The slots of qex's own alphabet stay empty; the return above keeps them from being read.
    static const auto models = [] {
        std::array<std::optional<ContextModel>, Alphabets.size() * Languages.size()> made;
        for (const Alphabet a : Alphabets) {
            for (const Language l : Languages) {
                if (a != Alphabet::Qex)
                    made[static_cast<std::size_t>(a) * Languages.size() + static_cast<std::size_t>(l)].emplace(
                        std::span<const std::string_view>{}, codeTablesOf(a, l));
            }
        }
        return made;
    }();
    return *models[static_cast<std::size_t>(alphabet) * Languages.size() + static_cast<std::size_t>(language)];
}

const ContextModel::Node *ContextModel::find(std::span<const std::uint8_t> context) const noexcept
{
    // Symbols 1, 2, 3 give (1 * 32 + 2) * 32 + 3 = 1091.
    std::size_t index = (std::size_t{context[0]} * SymbolCount + context[1]) * SymbolCount + context[2];
    for (const std::uint8_t symbol : context.subspan(ShortestContext)) {
        const Node &node = nodes_[index];
        const std::uint32_t bit = 1U << symbol;
        if ((node.symbols & bit) == 0)
            return nullptr;
        index = ShortContexts + node.firstChild + bitsBelow(node.symbols, symbol);
        if (index >= nodes_.size())
            return nullptr;
    }
    return &nodes_[index];
}

int ContextModel::cost(std::span<const std::uint8_t> history, unsigned symbol) const noexcept
{
    int total = 0;
    // With fewer than three symbols of history the loop does not run and the triples answer alone.
    for (std::size_t length = std::min(history.size(), LongestContext); length >= ShortestContext; --length) {
        const Node *node = find(history.last(length));
        // A context that is not stored has no weight to add.
        if (node == nullptr)
            continue;
        const std::uint32_t bit = 1U << symbol;
        if ((node->symbols & bit) != 0)
            return total + costs_[node->firstChild + bitsBelow(node->symbols, symbol)];
        // Weights add up on the way down: a stored 36 adds 4 quarter bits, 8 units, and a stored
        // 28 takes off as much.
        total += (static_cast<int>(node->backoffSteps) - BackoffZero) * UnitsPerStep;
    }
    return total + tripleCost(history, symbol);
}

} // namespace qex
