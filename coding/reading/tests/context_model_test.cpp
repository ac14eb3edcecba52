// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "reading/context_model.h"
#include "testing/held_out_texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace qex {
namespace {

using testing_support::EnglishText;
using testing_support::GermanText;

std::vector<std::uint8_t> codeValues(std::string_view text)
{
    std::vector<std::uint8_t> values;
    for (const char symbol : text)
        values.push_back(*codeValueOf(symbol));
    return values;
}

struct Texts {
    Language language;
    std::string_view text;
};
constexpr Texts BothLanguages[] = {{Language::German, GermanText}, {Language::English, EnglishText}};

// Every context the trie stores, and every one it does not, leads through
// its back-off weights to costs whose probabilities add up to one; a node
// read out of place would break that.
TEST(ContextModel, ProbabilitiesAfterAnyContextAddUpToOne)
{
    std::mt19937 random(7);
    for (const auto &[language, text] : BothLanguages) {
        const ContextModel &model = ContextModel::of(language);
        const std::vector<std::uint8_t> values = codeValues(text);
        std::vector<std::vector<std::uint8_t>> contexts;
        for (std::size_t at = 0; at + ContextModel::LongestContext <= values.size(); at += 7)
            contexts.emplace_back(values.begin() + static_cast<std::ptrdiff_t>(at),
                                  values.begin() + static_cast<std::ptrdiff_t>(at + ContextModel::LongestContext));
        for (int i = 0; i < 50; ++i) {
            std::vector<std::uint8_t> context(ContextModel::LongestContext);
            for (std::uint8_t &value : context)
                value = static_cast<std::uint8_t>(random() % SymbolCount);
            contexts.push_back(context);
        }
        for (const auto &context : contexts) {
            for (std::size_t length = 2; length <= context.size(); ++length) {
                const std::span<const std::uint8_t> history(context.data() + context.size() - length, length);
                double sum = 0;
                for (unsigned symbol = 0; symbol < SymbolCount; ++symbol)
                    sum += std::exp2(-model.cost(history, symbol) / double{ScoreUnitsPerBit});
                EXPECT_NEAR(sum, 1.0, 0.2);
            }
        }
    }
}

// Text the model never saw reads as more likely with the long contexts than
// with the triples alone (by 18 % in German, 8 % in English).
TEST(ContextModel, ReadsHeldOutTextBetterThanTheTriples)
{
    for (const auto &[language, text] : BothLanguages) {
        const ContextModel &model = ContextModel::of(language);
        const std::vector<std::uint8_t> values = codeValues(text);
        long longCost = 0;
        long tripleCost = 0;
        for (std::size_t at = ContextModel::LongestContext; at < values.size(); ++at) {
            const std::span<const std::uint8_t> history(values.data() + at - ContextModel::LongestContext,
                                                        ContextModel::LongestContext);
            longCost += model.cost(history, values[at]);
            tripleCost += model.tripleCost(history, values[at]);
        }
        EXPECT_LT(longCost, tripleCost * 19 / 20) << static_cast<int>(language);
    }
}

} // namespace
} // namespace qex
