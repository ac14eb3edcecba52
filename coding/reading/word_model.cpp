// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "reading/word_model.h"

#include "reading/tables/word_tables.h"

#include <cmath>
#include <utility>
#include <vector>

namespace qex {
namespace {

constexpr char CostBase = '0';
constexpr char GuardCost = '!';
constexpr std::uint8_t Guarded = 255;
constexpr char EntryEnd = '|';
constexpr int UnitsPerHalfBit = ScoreUnitsPerBit / 2;

} // namespace

WordModel::WordModel(std::span<const std::string_view> lines)
{
    std::string text;
    for (const std::string_view line : lines)
        text += line;
    // Filled first and never again, so that the views into it stay valid.
    words_.reserve(text.size());
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    std::vector<std::uint8_t> costs;
    for (std::size_t at = 0; at + 1 < text.size();) {
        const std::size_t end = text.find(EntryEnd, at + 1);
        if (end == std::string::npos)
            break;
        spans.emplace_back(words_.size(), end - at - 1);
        costs.push_back(text[at] == GuardCost ? Guarded : static_cast<std::uint8_t>(text[at] - CostBase));
        words_.append(text, at + 1, end - at - 1);
        at = end + 1;
    }
    costs_.reserve(spans.size());
    for (std::size_t i = 0; i < spans.size(); ++i)
        costs_.emplace(std::string_view(words_).substr(spans[i].first, spans[i].second), costs[i]);
}

const WordModel &WordModel::of(Language language)
{
    static const WordModel german(GermanWords);
    static const WordModel english(EnglishWords);
    return language == Language::English ? english : german;
}

std::optional<int> WordModel::cost(std::string_view word) const
{
    const auto found = costs_.find(word);
    if (found == costs_.end() || found->second == Guarded)
        return std::nullopt;
    return found->second * UnitsPerHalfBit;
}

bool WordModel::isWord(std::string_view word) const
{
    return costs_.contains(word);
}

long WordModel::mixedCost(std::string_view word, long letters) const
{
    double p = (1 - KnownShare) * std::exp2(-static_cast<double>(letters) / ScoreUnitsPerBit);
    if (const std::optional<int> known = cost(word))
        p += KnownShare * std::exp2(-static_cast<double>(*known) / ScoreUnitsPerBit);
    return static_cast<long>(-std::log2(p) * ScoreUnitsPerBit);
}

} // namespace qex
