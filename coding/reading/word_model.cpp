// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "reading/word_model.h"

#include "reading/tables/word_tables.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace qex {
namespace {

constexpr char CostBase = '0';
constexpr char EntryEnd = '|';
constexpr int UnitsPerHalfBit = ScoreUnitsPerBit / 2;
constexpr std::size_t MaxLength = 255;
// A compound the tables lack is rarer than its two words side by side.
constexpr long CompoundCost = 4 * ScoreUnitsPerBit;
// The dictionary's filter: most words looked up there are none (the flips
// tried make mostly no word), and with 16 bits a word and three probes it
// turns away all but one in two hundred of them before the search.
constexpr std::size_t FilterBitsPerWord = 16;
constexpr std::uint32_t FilterProbes = 3;

// FNV-1a: words are short, and it spreads them well enough for a table at
// most half full. The pair tables hold it too, of "FIRST SECOND".
constexpr std::uint32_t HashStart = 2166136261U;

[[nodiscard]] std::uint32_t hashOf(std::string_view word, std::uint32_t hash = HashStart) noexcept
{
    for (const char c : word)
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619U;
    return hash;
}

// A dictionary word's first character: how many letters it shares with
// the word before it.
[[nodiscard]] constexpr bool isShared(char c) noexcept
{
    return c >= 'a' && c <= 'z';
}

// The next number of a pair table's text from `at` on (word_model.h).
[[nodiscard]] std::uint32_t nextNumber(std::string_view text, std::size_t &at) noexcept
{
    constexpr unsigned More = 32;
    std::uint32_t value = 0;
    while (at < text.size()) {
        const auto digit = static_cast<unsigned>(text[at++] - '0');
        value = (value << 5U) | (digit % More);
        if (digit < More)
            break;
    }
    return value;
}

[[nodiscard]] std::string_view firstWordOf(std::string_view line) noexcept
{
    std::size_t end = 1;
    while (end < line.size() && !isShared(line[end]))
        ++end;
    return line.substr(std::min<std::size_t>(1, line.size()), end - 1);
}

[[nodiscard]] constexpr bool isCapital(char c) noexcept
{
    return c >= 'A' && c <= 'Z';
}

// The first two letters of a word as a number, a word of one letter first.
constexpr std::size_t PairCount = 26 * 27;

[[nodiscard]] std::size_t pairOf(std::string_view word) noexcept
{
    if (word.empty() || !isCapital(word[0]))
        return 0;
    const std::size_t second = word.size() > 1 && isCapital(word[1]) ? static_cast<std::size_t>(word[1] - 'A') + 1 : 0;
    return static_cast<std::size_t>(word[0] - 'A') * 27 + second;
}

} // namespace

WordModel::WordModel(std::span<const std::string_view> lines, const DictionaryTable &dictionary, bool compounds,
                     const WordPairTable &pairs)
    : dictionary_(dictionary)
    , compounds_(compounds)
{
    // The index of the dictionary's lines by the first two letters of their
    // first words: a look-up searches a few lines instead of all.
    pairStart_.assign(PairCount + 1, 0);
    std::size_t next = 0;
    for (std::size_t pair = 0; pair <= PairCount; ++pair) {
        while (next < dictionary_.lines.size() && pairOf(firstWordOf(dictionary_.lines[next])) < pair)
            ++next;
        pairStart_[pair] = static_cast<std::uint32_t>(next);
    }
    // Every word the dictionary spells into the filter, FilterBitsPerWord
    // bits a word: a word's first character is its only lowercase one.
    std::size_t spelledCount = 0;
    for (const std::string_view line : dictionary_.lines)
        spelledCount += static_cast<std::size_t>(std::count_if(line.begin(), line.end(), isShared));
    spelledFilter_.assign(std::max<std::size_t>(1, (spelledCount * FilterBitsPerWord + 63) / 64), 0);
    std::string spelledWord;
    for (const std::string_view line : dictionary_.lines) {
        for (std::size_t at = 0; at < line.size();) {
            const auto shared = static_cast<std::size_t>(line[at] - 'a');
            const std::size_t own = ++at;
            while (at < line.size() && !isShared(line[at]))
                ++at;
            spelledWord.resize(std::min(shared, spelledWord.size()));
            spelledWord.append(line.substr(own, at - own));
            forEachFilterBit(hashOf(spelledWord),
                             [&](std::size_t bit) { spelledFilter_[bit / 64] |= std::uint64_t{1} << (bit % 64); });
        }
    }
    const auto read = [](std::span<const std::string_view> tableLines, HashValues &into) {
        std::string text;
        for (const std::string_view line : tableLines)
            text += line;
        std::uint32_t hash = 0;
        for (std::size_t at = 0; at < text.size();) {
            hash += nextNumber(text, at);
            const std::uint32_t folded = nextNumber(text, at);
            into.hashes.push_back(hash);
            into.values.push_back(static_cast<std::int8_t>((folded & 1U) != 0 ? -static_cast<int>(folded / 2) - 1
                                                                              : static_cast<int>(folded / 2)));
        }
    };
    read(pairs.pairs, pairs_);
    read(pairs.firstWords, firstWords_);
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
        spans.emplace_back(words_.size(), std::min<std::size_t>(end - at - 1, MaxLength));
        costs.push_back(static_cast<std::uint8_t>(text[at] - CostBase));
        words_.append(text, at + 1, spans.back().second);
        at = end + 1;
    }
    std::size_t capacity = 1;
    while (capacity < 2 * spans.size())
        capacity *= 2;
    slots_.resize(capacity);
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const std::string_view word = std::string_view(words_).substr(spans[i].first, spans[i].second);
        const std::uint32_t hash = hashOf(word);
        std::size_t at = hash & (capacity - 1);
        while (slots_[at].length != 0)
            at = (at + 1) & (capacity - 1);
        slots_[at] = {hash, static_cast<std::uint32_t>(spans[i].first), static_cast<std::uint8_t>(word.size()),
                      costs[i]};
    }
    // Every word that one flipped digit of a letter makes of a common word:
    // about 37,000 of the German table's 1,100 common words.
    std::string variant;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (costs[i] * UnitsPerHalfBit > CommonCost)
            continue;
        variant.assign(words_, spans[i].first, spans[i].second);
        for (char &letter : variant) {
            const char asRead = letter;
            const std::uint8_t code = CodeValueOfByte[static_cast<unsigned char>(asRead)];
            for (unsigned bit = 0; bit < GroupLength; ++bit) {
                const auto flipped = static_cast<std::uint8_t>(code ^ (1U << bit));
                if (!isLetterCode(flipped))
                    continue;
                letter = outputSymbolOf(flipped);
                nearCommon_.push_back(hashOf(variant));
            }
            letter = asRead;
        }
    }
    std::sort(nearCommon_.begin(), nearCommon_.end());
    nearCommon_.erase(std::unique(nearCommon_.begin(), nearCommon_.end()), nearCommon_.end());
    nearCommonBits_.assign(NearCommonBits / 64, 0);
    for (const std::uint32_t hash : nearCommon_)
        nearCommonBits_[(hash % NearCommonBits) / 64] |= std::uint64_t{1} << (hash % 64);
}

bool WordModel::nearCommon(std::string_view word) const noexcept
{
    const std::uint32_t hash = hashOf(word);
    // Most words asked are none: one bit of the map turns them away.
    if ((nearCommonBits_[(hash % NearCommonBits) / 64] & (std::uint64_t{1} << (hash % 64))) == 0)
        return false;
    return std::binary_search(nearCommon_.begin(), nearCommon_.end(), hash);
}

const WordModel &WordModel::of(Language language)
{
    static const WordModel german(GermanWords, GermanDictionary, true, GermanWordPairs);
    static const WordModel english(EnglishWords, EnglishDictionary, false, EnglishWordPairs);
    return language == Language::English ? english : german;
}

bool WordModel::seenTogether(std::string_view first, std::string_view second) const noexcept
{
    const std::uint32_t hash = hashOf(second, hashOf(" ", hashOf(first)));
    return std::binary_search(pairs_.hashes.begin(), pairs_.hashes.end(), hash);
}

WordModel::Fit WordModel::fitAfter(std::string_view first, std::string_view second) const noexcept
{
    // The tables count in quarter bits.
    const auto value = [](const HashValues &table, std::uint32_t hash) -> std::optional<long> {
        const auto at = std::lower_bound(table.hashes.begin(), table.hashes.end(), hash);
        if (at == table.hashes.end() || *at != hash)
            return std::nullopt;
        return static_cast<long>(table.values[static_cast<std::size_t>(at - table.hashes.begin())]) *
               ScoreUnitsPerBit / 4;
    };
    const std::uint32_t firstHash = hashOf(first);
    if (const auto pair = value(pairs_, hashOf(second, hashOf(" ", firstHash))))
        return {*pair, true};
    return {value(firstWords_, firstHash).value_or(0), false};
}

const WordModel::Slot *WordModel::find(std::string_view word) const noexcept
{
    if (word.empty() || word.size() > MaxLength)
        return nullptr;
    const std::uint32_t hash = hashOf(word);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot &slot = slots_[at];
        if (slot.length == 0)
            return nullptr;
        if (slot.hash == hash && slot.length == word.size() && words_.compare(slot.offset, slot.length, word) == 0)
            return &slot;
    }
}

std::optional<int> WordModel::cost(std::string_view word) const
{
    if (const Slot *slot = find(word))
        return slot->cost * UnitsPerHalfBit;
    if (spelled(word))
        return dictionary_.costHalfBits * UnitsPerHalfBit;
    return std::nullopt;
}

bool WordModel::spelled(std::string_view word) const noexcept
{
    if (word.empty() || !isCapital(word[0]) || !mayBeSpelled(hashOf(word)))
        return false;
    // The last line whose first word is not after `word`: among the lines
    // whose first words begin with `word`'s first two letters, or the line
    // before them.
    const std::size_t pair = pairOf(word);
    const std::span<const std::string_view> lines = dictionary_.lines;
    const auto after = std::upper_bound(lines.begin() + pairStart_[pair], lines.begin() + pairStart_[pair + 1], word,
                                        [](std::string_view w, std::string_view line) { return w < firstWordOf(line); });
    if (after == lines.begin())
        return false;
    // Read word by word, never spelled out: `matched` is how many first
    // letters of `word` the word read last, which comes before it, shares
    // with it. A next word that shares more with that one comes before
    // `word` too, and one that shares fewer comes after it.
    const std::string_view line = *(after - 1);
    std::size_t matched = 0;
    for (std::size_t at = 0; at < line.size();) {
        const auto shared = static_cast<std::size_t>(line[at] - 'a');
        const std::size_t own = ++at;
        while (at < line.size() && !isShared(line[at]))
            ++at;
        if (shared > matched)
            continue;
        if (shared < matched)
            return false;
        std::size_t i = 0;
        while (own + i < at && matched + i < word.size() && line[own + i] == word[matched + i])
            ++i;
        if (own + i == at) {
            if (matched + i == word.size())
                return true;
        } else if (matched + i == word.size() || line[own + i] > word[matched + i]) {
            return false;
        }
        matched += i;
    }
    return false;
}

template <typename Use>
void WordModel::forEachFilterBit(std::uint32_t hash, Use use) const
{
    // Double hashing, the second hash the first spread over 32 more bits;
    // each probe's 32 bits scaled to the filter's size.
    const auto step = static_cast<std::uint32_t>((std::uint64_t{hash} * 0x9E3779B97F4A7C15ULL) >> 32U);
    const std::uint64_t bits = spelledFilter_.size() * 64;
    for (std::uint32_t i = 0; i < FilterProbes; ++i)
        use(static_cast<std::size_t>((std::uint64_t{hash + i * step} * bits) >> 32U));
}

bool WordModel::mayBeSpelled(std::uint32_t hash) const noexcept
{
    bool all = true;
    forEachFilterBit(hash, [&](std::size_t bit) { all = all && ((spelledFilter_[bit / 64] >> (bit % 64)) & 1U) != 0; });
    return all;
}

long WordModel::mixedCostOf(std::optional<long> known, long letters)
{
    double p = (1 - KnownShare) * std::exp2(-static_cast<double>(letters) / ScoreUnitsPerBit);
    if (known)
        p += KnownShare * std::exp2(-static_cast<double>(*known) / ScoreUnitsPerBit);
    return static_cast<long>(-std::log2(p) * ScoreUnitsPerBit);
}

std::optional<int> WordModel::firstPartCost(std::string_view part) const
{
    if (const std::optional<int> whole = cost(part))
        return whole;
    if (part.size() > CompoundPart && part.back() == 'S')
        return cost(part.substr(0, part.size() - 1));
    return std::nullopt;
}

std::optional<long> WordModel::compoundCost(std::string_view word) const
{
    std::optional<long> best;
    for (std::size_t cut = CompoundPart; cut + CompoundPart <= word.size(); ++cut) {
        const std::optional<int> second = cost(word.substr(cut));
        if (!second)
            continue;
        if (const std::optional<int> first = firstPartCost(word.substr(0, cut))) {
            const long both = static_cast<long>(*first) + *second + CompoundCost;
            best = best ? std::min(*best, both) : both;
        }
    }
    return best;
}

bool WordModel::isZuInfinitive(std::string_view word) const
{
    if (!compounds_)
        return false;
    std::string verb;
    for (std::size_t cut = SeparablePart; cut + 2 + ZuInfinitiveRest <= word.size(); ++cut) {
        if (word.substr(cut, 2) != "ZU")
            continue;
        verb.assign(word.substr(0, cut));
        verb.append(word.substr(cut + 2));
        if (isWord(verb))
            return true;
    }
    return false;
}

} // namespace qex
