// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "reading/scan.h"

#include "fast/fast_path.h"

#include <algorithm>

namespace qex {
namespace {

constexpr unsigned WindowBits = 2 * GroupLength;
constexpr std::uint32_t WindowMask = (1U << WindowBits) - 1;
constexpr unsigned LaneBits = 16;
// A lane takes at most 255 a group: empty it after this many groups.
constexpr std::uint64_t GroupsPerFlush = 256;
constexpr std::size_t HeadDigits = MaxOffset + Scanner::PreviewLength * GroupLength;
// Digits before the first pair: the first group of every offset ends before.
constexpr std::uint64_t FirstPairDigit = 2 * GroupLength - 1;

struct PairCosts {
    std::array<std::uint64_t, 1U << WindowBits> german{};
    std::array<std::uint64_t, 1U << WindowBits> english{};
};

[[nodiscard]] std::uint64_t packedCosts(const LanguageTables &tables, unsigned window)
{
    std::uint64_t packed = 0;
    for (unsigned transform = 0; transform < TransformCount; ++transform) {
        const unsigned previous = CodeValueUnder[transform][window >> GroupLength];
        const unsigned symbol = CodeValueUnder[transform][window & (SymbolCount - 1)];
        packed |= std::uint64_t{tables.pairs[previous * SymbolCount + symbol]} << (LaneBits * transform);
    }
    return packed;
}

const PairCosts &pairCosts()
{
    static const PairCosts costs = [] {
        PairCosts c;
        for (unsigned window = 0; window <= WindowMask; ++window) {
            c.german[window] = packedCosts(GermanTables, window);
            c.english[window] = packedCosts(EnglishTables, window);
        }
        return c;
    }();
    return costs;
}

[[nodiscard]] std::uint64_t lane(std::uint64_t packed, unsigned transform)
{
    return (packed >> (LaneBits * transform)) & 0xFFFFU;
}

} // namespace

void Scanner::flush()
{
    for (std::size_t offset = 0; offset < GroupLength; ++offset) {
        for (unsigned transform = 0; transform < TransformCount; ++transform) {
            totals_[offset][transform] += lane(lanes_[offset].german, transform);
            totals_[offset][TransformCount + transform] += lane(lanes_[offset].english, transform);
        }
        lanes_[offset] = {};
    }
    groupsSinceFlush_ = 0;
}

// The first groups of each offset score as single symbols.
void Scanner::feedSlowly(std::string_view digits)
{
    for (const char digit : digits) {
        window_ = ((window_ << 1U) | (static_cast<unsigned>(digit) & 1U)) & WindowMask;
        ++digitCount_;
        if (digitCount_ < GroupLength || digitCount_ > FirstPairDigit)
            continue;
        const std::size_t offset = (digitCount_ - GroupLength) % GroupLength;
        for (unsigned transform = 0; transform < TransformCount; ++transform) {
            const unsigned value = CodeValueUnder[transform][window_ & (SymbolCount - 1)];
            totals_[offset][transform] += GermanTables.single[value];
            totals_[offset][TransformCount + transform] += EnglishTables.single[value];
        }
    }
}

void Scanner::feed(std::string_view digits)
{
    if (head_.size() < HeadDigits)
        head_.append(digits.substr(0, HeadDigits - head_.size()));
    if (digitCount_ < FirstPairDigit) {
        const std::size_t slow = std::min<std::size_t>(FirstPairDigit - digitCount_, digits.size());
        feedSlowly(digits.substr(0, slow));
        digits.remove_prefix(slow);
    }

    const PairCosts &costs = pairCosts();
    std::uint32_t window = window_;
    // The digit at count n (1-based) ends a group of offset (n - 5) mod 5.
    std::size_t offset = (digitCount_ + 1 - GroupLength) % GroupLength;
    std::uint64_t groups = groupsSinceFlush_;
    const auto add = [&](Lanes &l, char digit) {
        window = ((window << 1U) | (static_cast<unsigned>(digit) & 1U)) & WindowMask;
        l.german += costs.german[window];
        l.english += costs.english[window];
    };

    const char *next = digits.data();
    const char *const end = next + digits.size();
    // Up to the next digit that ends a group of offset 0, then five at a time.
    while (next != end && offset != 0) {
        add(lanes_[offset], *next++);
        offset = offset + 1 == GroupLength ? 0 : offset + 1;
        if (offset == 0 && ++groups == GroupsPerFlush) {
            groupsSinceFlush_ = groups;
            flush();
            groups = 0;
        }
    }
    while (end - next >= static_cast<std::ptrdiff_t>(GroupLength)) {
        Lanes l0 = lanes_[0], l1 = lanes_[1], l2 = lanes_[2], l3 = lanes_[3], l4 = lanes_[4];
        const std::size_t rounds =
            std::min<std::size_t>(static_cast<std::size_t>(end - next) / GroupLength, GroupsPerFlush - groups);
        for (std::size_t r = 0; r < rounds; ++r, next += GroupLength) {
            add(l0, next[0]);
            add(l1, next[1]);
            add(l2, next[2]);
            add(l3, next[3]);
            add(l4, next[4]);
        }
        lanes_ = {l0, l1, l2, l3, l4};
        groups += rounds;
        if (groups == GroupsPerFlush) {
            flush();
            groups = 0;
        }
    }
    while (next != end) {
        add(lanes_[offset], *next++);
        offset = offset + 1 == GroupLength ? 0 : offset + 1;
    }
    groupsSinceFlush_ = groups;
    window_ = window;
    digitCount_ += digits.size();
}

void Scanner::cleanAndFeed(std::string_view raw)
{
    plainText_.clear();
    fast::cleanAndFeed(decoder_, raw, plainText_);
    feedPlainText(plainText_);
    // The decoder holds up to four digits of an unfinished group; which
    // they are is read back from the end of the input.
    std::string found;
    for (auto it = raw.rbegin(); it != raw.rend() && found.size() < MaxOffset; ++it) {
        if (isBitDigit(static_cast<unsigned char>(*it)))
            found.insert(found.begin(), *it);
    }
    lastDigits_ += found;
    if (lastDigits_.size() > MaxOffset)
        lastDigits_.erase(0, lastDigits_.size() - MaxOffset);
}

// Whole groups of the plain reading, from a digit count that is a multiple
// of five: each code is five digits, and the three last codes hold the ten
// digits ending at each of them.
void Scanner::feedPlainText(std::string_view symbols)
{
    std::size_t i = 0;
    for (; i < symbols.size() && digitCount_ < FirstPairDigit + 1; ++i)
        feed(SymbolCodeTable[*codeValueOf(symbols[i])].codeText);
    if (head_.size() < HeadDigits) {
        for (std::size_t j = i; j < symbols.size() && head_.size() < HeadDigits; ++j)
            head_.append(SymbolCodeTable[*codeValueOf(symbols[j])].codeText.substr(0, HeadDigits - head_.size()));
    }
    const PairCosts &costs = pairCosts();
    std::uint32_t recent = window_; // the last two codes
    Lanes l0 = lanes_[0], l1 = lanes_[1], l2 = lanes_[2], l3 = lanes_[3], l4 = lanes_[4];
    std::uint64_t groups = groupsSinceFlush_;
    const std::size_t fastFrom = i;
    for (; i < symbols.size(); ++i) {
        const std::uint32_t codes = (recent << GroupLength) | CodeValueOfByte[static_cast<unsigned char>(symbols[i])];
        const auto add = [&](Lanes &l, unsigned shift) {
            const std::uint32_t window = (codes >> shift) & WindowMask;
            l.german += costs.german[window];
            l.english += costs.english[window];
        };
        add(l1, 4);
        add(l2, 3);
        add(l3, 2);
        add(l4, 1);
        add(l0, 0);
        recent = codes & WindowMask;
        if (++groups == GroupsPerFlush) {
            lanes_ = {l0, l1, l2, l3, l4};
            flush();
            l0 = l1 = l2 = l3 = l4 = Lanes{};
            groups = 0;
        }
    }
    lanes_ = {l0, l1, l2, l3, l4};
    groupsSinceFlush_ = groups;
    digitCount_ += GroupLength * (symbols.size() - fastFrom);
    window_ = recent;
}

std::vector<ReadingScore> Scanner::ranking() const
{
    Scanner settled = *this;
    if (decoder_.pendingDigits() > 0)
        settled.feed(std::string_view(lastDigits_).substr(lastDigits_.size() - decoder_.pendingDigits()));
    settled.flush();
    std::vector<ReadingScore> scores;
    for (const Reading reading : allReadings()) {
        ReadingScore s;
        s.reading = reading;
        const std::uint64_t digits = settled.digitCount_;
        s.symbols = digits < reading.offset ? 0 : (digits - reading.offset) / GroupLength;
        if (s.symbols > 0) {
            const auto &totals = settled.totals_[reading.offset];
            const std::uint64_t german = totals[reading.transform()];
            const std::uint64_t english = totals[TransformCount + reading.transform()];
            s.language = english < german ? Language::English : Language::German;
            const double cost = static_cast<double>(std::min(german, english));
            const double symbols = static_cast<double>(s.symbols);
            s.score = (UniformCost * symbols - cost) / (ScoreUnitsPerBit * symbols);
        }
        std::string text = decodeUnder(settled.head_, reading);
        text.resize(std::min(text.size(), PreviewLength));
        s.text = std::move(text);
        scores.push_back(std::move(s));
    }
    std::stable_sort(scores.begin(), scores.end(), [](const ReadingScore &a, const ReadingScore &b) {
        if ((a.symbols > 0) != (b.symbols > 0))
            return a.symbols > 0;
        return a.score > b.score;
    });
    return scores;
}

bool looksLikeText(const ReadingScore &score) noexcept
{
    // The best of 40 scores (20 readings, 2 languages) of random symbols
    // strays further above their mean the shorter the stream, so the bar is
    // higher for short ones: random digits pass it about once in 10,000
    // streams of 12 symbols and practically never from 24 on; below 12
    // symbols nothing tells text from chance.
    constexpr std::uint64_t FewestSymbols = 12;
    constexpr double LeastScore = 0.3;
    constexpr double ShortStreamMargin = 8.0;
    return score.symbols >= FewestSymbols &&
           score.score >= LeastScore + ShortStreamMargin / static_cast<double>(score.symbols);
}

std::vector<ReadingScore> scanDigits(std::string_view digits)
{
    Scanner scanner;
    scanner.feed(digits);
    return scanner.ranking();
}

} // namespace qex
