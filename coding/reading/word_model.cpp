// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "reading/word_model.h"

#include "reading/tables/word_tables.h"

#include <algorithm>
#include <cmath>

namespace qex {
namespace {

constexpr char CostBase = '0';
constexpr char EntryEnd = '|';
constexpr int UnitsPerHalfBit = ScoreUnitsPerBit / 2;

} // namespace

WordModel::WordModel(std::span<const std::string_view> lines)
{
    std::string text;
    for (const std::string_view line : lines)
        text += line;
    words_.reserve(text.size());
    for (std::size_t at = 0; at + 1 < text.size();) {
        const std::size_t end = text.find(EntryEnd, at + 1);
        if (end == std::string::npos)
            break;
        const std::size_t length = std::min<std::size_t>(end - at - 1, 255);
        entries_.push_back({static_cast<std::uint32_t>(words_.size()), static_cast<std::uint8_t>(length),
                            static_cast<std::uint8_t>(text[at] - CostBase)});
        words_.append(text, at + 1, length);
        at = end + 1;
    }
}

const WordModel &WordModel::of(Language language)
{
    static const WordModel german(GermanWords);
    static const WordModel english(EnglishWords);
    return language == Language::English ? english : german;
}

std::optional<int> WordModel::cost(std::string_view word) const
{
    const auto wordOf = [&](const Entry &e) { return std::string_view(words_).substr(e.offset, e.length); };
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), word,
                                        [&](const Entry &e, std::string_view w) { return wordOf(e) < w; });
    if (found == entries_.end() || wordOf(*found) != word)
        return std::nullopt;
    return found->cost * UnitsPerHalfBit;
}

long WordModel::mixedCost(std::string_view word, long letters) const
{
    double p = (1 - KnownShare) * std::exp2(-static_cast<double>(letters) / ScoreUnitsPerBit);
    if (const std::optional<int> known = cost(word))
        p += KnownShare * std::exp2(-static_cast<double>(*known) / ScoreUnitsPerBit);
    return static_cast<long>(-std::log2(p) * ScoreUnitsPerBit);
}

} // namespace qex
