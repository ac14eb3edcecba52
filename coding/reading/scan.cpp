// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "reading/scan.h"

#include "fast/fast_path.h"
#include "reading/alphabet_model.h"
#include "rules/alphabet_coding.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace qex {
namespace {

// Ranks the ways a stream of binary digits can be read in groups of five: by offset, transform,
// alphabet and language. Feeding only counts, for each offset, how often one group followed
// another, kept apart by the shifts then in effect. Digits come in through feed, or raw through
// cleanAndFeed, whose decoded groups feedPlainText counts; both paths keep the same window, shifts
// and counts. Ranking then prices the counts with the language tables and leaves the scanner as it
// was, so feeding can go on after it. A last test tells whether a score is high enough for its
// length to be text.
constexpr unsigned WindowBits = 2 * GroupLength;
constexpr std::uint32_t WindowMask = (1U << WindowBits) - 1;
// The largest offset skips MaxOffset digits and must still have PreviewLength whole groups after
// them.
constexpr std::size_t HeadDigits = MaxOffset + Scanner::PreviewLength * GroupLength;
// Digits before the first pair: the first group of every offset ends before.
constexpr std::uint64_t FirstPairDigit = 2 * GroupLength - 1;
// Groups an offset may count before a count could overflow.
constexpr std::uint64_t GroupsPerFold = std::uint64_t{1} << 31U;

constexpr std::uint8_t LettersShiftCode = 0b11111;
constexpr std::uint8_t FiguresShiftCode = 0b11011;

// [shifts][written group] → the shifts after that group, one bit a transform.
constexpr auto NextShifts = [] {
    std::array<std::array<std::uint8_t, SymbolCount>, 1U << TransformCount> next{};
    // One written group can be a shift under one transform and an ordinary symbol under another,
    // so each transform's bit is worked out on its own: set for figures, cleared for letters,
    // otherwise kept.
    for (unsigned shifts = 0; shifts < next.size(); ++shifts) {
        for (unsigned written = 0; written < SymbolCount; ++written) {
            unsigned after = shifts;
            for (unsigned transform = 0; transform < TransformCount; ++transform) {
                const unsigned code = CodeValueUnder[transform][written];
                if (code == LettersShiftCode)
                    after &= ~(1U << transform);
                else if (code == FiguresShiftCode)
                    after |= 1U << transform;
            }
            next[shifts][written] = static_cast<std::uint8_t>(after);
        }
    }
    return next;
}();

// Flat index of a pair of alphabet and language, the language running fastest. The enumerators of
// both must count from zero without gaps, or the arrays in ranking are overrun.
[[nodiscard]] std::size_t indexOf(Alphabet alphabet, Language language)
{
    return static_cast<std::size_t>(alphabet) * Languages.size() + static_cast<std::size_t>(language);
}

} // namespace

Scanner::Scanner()
    : Scanner(Alphabets)
{
}

// The alphabets matter only in ranking; what is counted while feeding is the same for any choice
// of them.
Scanner::Scanner(std::span<const Alphabet> alphabets)
    : alphabets_(alphabets.begin(), alphabets.end())
    , counts_(GroupLength * CountsPerOffset)
{
}

// Moves the counts into folded_ before a cell can overflow. A group adds at most one to a cell of
// its offset, so callers cap each batch at what is left of GroupsPerFold. Until the first fold
// folded_ is empty, which ranking has to allow for.
void Scanner::foldIfFull(std::uint64_t groups)
{
    groupsSinceFold_ += groups;
    if (groupsSinceFold_ < GroupsPerFold)
        return;
    folded_.resize(counts_.size());
    for (std::size_t i = 0; i < counts_.size(); ++i)
        folded_[i] += std::exchange(counts_[i], 0);
    groupsSinceFold_ = 0;
}

inline void Scanner::countWindow(std::uint32_t *counts, std::array<std::uint8_t, GroupLength> &shifts,
                                 std::array<std::uint16_t, GroupLength> &seen, std::size_t offset,
                                 std::uint32_t window)
{
    // The pair is counted under the shifts in force before its second group, and only then does
    // that group change them: a shift symbol affects the groups after it, not itself.
    seen[offset] |= static_cast<std::uint16_t>(1U << shifts[offset]);
    ++counts[offset * CountsPerOffset + shifts[offset] * Windows + window];
    shifts[offset] = NextShifts[shifts[offset]][window & (SymbolCount - 1)];
}

// Each offset's first group has no group before it: it is kept apart and
// scores as a single symbol.
void Scanner::feedSlowly(std::string_view digits)
{
    for (const char digit : digits) {
        window_ = ((window_ << 1U) | (static_cast<unsigned>(digit) & 1U)) & WindowMask;
        ++digitCount_;
        if (digitCount_ < GroupLength)
            continue;
        // The fifth digit ends the first group of offset 0, the ninth that of offset 4.
        const std::size_t offset = (digitCount_ - GroupLength) % GroupLength;
        if (digitCount_ > FirstPairDigit) {
            countWindow(counts_.data(), shifts_, shiftsSeen_, offset, window_);
            continue;
        }
        firstGroups_[offset] = static_cast<std::uint8_t>(window_ & (SymbolCount - 1));
        shifts_[offset] = NextShifts[shifts_[offset]][firstGroups_[offset]];
    }
}

// Takes digits already cleaned: only the lowest bit of each character is looked at, so a space
// would count as a 0. Calls may split the stream anywhere, since window, shifts and digit count
// carry over.
void Scanner::feed(std::string_view digits)
{
    if (head_.size() < HeadDigits)
        head_.append(digits.substr(0, HeadDigits - head_.size()));
    if (digitCount_ < FirstPairDigit) {
        const std::size_t slow = std::min<std::size_t>(FirstPairDigit - digitCount_, digits.size());
        feedSlowly(digits.substr(0, slow));
        digits.remove_prefix(slow);
    }

    std::uint32_t window = window_;
    // The pointer stays good across foldIfFull, which zeroes the counts in place.
    std::uint32_t *const counts = counts_.data();
    auto shifts = shifts_;
    auto seen = shiftsSeen_;
    const auto add = [&](std::size_t offset, char digit) {
        window = ((window << 1U) | (static_cast<unsigned>(digit) & 1U)) & WindowMask;
        countWindow(counts, shifts, seen, offset, window);
    };
    // The digit at count n (1-based) ends a group of offset (n - 5) mod 5.
    std::size_t offset = (digitCount_ + 1 - GroupLength) % GroupLength;
    const char *next = digits.data();
    const char *const end = next + digits.size();
    std::uint64_t groups = 0;
    // Brings the stream to a digit that ends a group of offset 0, so that the main loop can take
    // five digits a round with fixed offsets.
    while (next != end && offset != 0) {
        add(offset, *next++);
        offset = offset + 1 == GroupLength ? 0 : offset + 1;
        groups += offset == 0 ? 1 : 0;
    }
    while (end - next >= static_cast<std::ptrdiff_t>(GroupLength)) {
        // Stops at the fold limit. If the leading digits have used up the last of it, rounds is 0
        // and the fold below makes room for the next pass.
        const std::size_t rounds = std::min<std::size_t>(static_cast<std::size_t>(end - next) / GroupLength,
                                                         GroupsPerFold - groupsSinceFold_ - groups);
        for (std::size_t r = 0; r < rounds; ++r, next += GroupLength) {
            add(0, next[0]);
            add(1, next[1]);
            add(2, next[2]);
            add(3, next[3]);
            add(4, next[4]);
        }
        groups += rounds;
        foldIfFull(groups);
        groups = 0;
    }
    // These last digits, four at most, are not added to groups; the call that completes their
    // round counts it.
    while (next != end) {
        add(offset, *next++);
        offset = offset + 1 == GroupLength ? 0 : offset + 1;
    }
    foldIfFull(groups);
    shifts_ = shifts;
    shiftsSeen_ = seen;
    window_ = window;
    digitCount_ += digits.size();
}

// Decodes the raw input to whole groups of the plain reading and counts those. Digits left in the
// decoder are not counted yet, so digits given to feed in between would be counted ahead of them.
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
    // A short piece may hold fewer than four digits, so the earlier ones are kept too: 0110
    // followed by 10 leaves 1010.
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
    // The first two codes go digit by digit, which fills in the first group of every offset and
    // leaves ten digits in the window. Every symbol must have a code value.
    for (; i < symbols.size() && digitCount_ < FirstPairDigit + 1; ++i)
        feed(SymbolCodeTable[*codeValueOf(symbols[i])].codeText);
    // The codes fed above are in the head already, so this goes on from the first one after them.
    if (head_.size() < HeadDigits) {
        for (std::size_t j = i; j < symbols.size() && head_.size() < HeadDigits; ++j)
            head_.append(SymbolCodeTable[*codeValueOf(symbols[j])].codeText.substr(0, HeadDigits - head_.size()));
    }
    std::uint32_t recent = window_; // the last two codes
    std::uint32_t *const counts = counts_.data();
    auto shifts = shifts_;
    auto seen = shiftsSeen_;
    const std::size_t fastFrom = i;
    while (i < symbols.size()) {
        const std::size_t from = i;
        const std::size_t until = i + std::min<std::size_t>(symbols.size() - i, GroupsPerFold - groupsSinceFold_);
        for (; i < until; ++i) {
            // Fifteen digits: the two codes before and the new one.
            const std::uint32_t codes =
                (recent << GroupLength) | CodeValueOfByte[static_cast<unsigned char>(symbols[i])];
            const auto add = [&](std::size_t offset, unsigned shift) {
                countWindow(counts, shifts, seen, offset, (codes >> shift) & WindowMask);
            };
            // The new code's first digit ends a group of offset 1, so its window leaves out the
            // four digits after it; the last digit ends one of offset 0. Each offset has its own
            // shifts, so the order among the five is free.
            add(1, 4);
            add(2, 3);
            add(3, 2);
            add(4, 1);
            add(0, 0);
            recent = codes & WindowMask;
        }
        foldIfFull(until - from);
    }
    shifts_ = shifts;
    shiftsSeen_ = seen;
    digitCount_ += GroupLength * (symbols.size() - fastFrom);
    window_ = recent;
}

std::vector<ReadingScore> Scanner::ranking() const
{
    // Digits the raw path's decoder holds are fed to a copy.
    std::optional<Scanner> withPending;
    // The copy keeps this scanner's digit count a multiple of five, which feedPlainText needs when
    // more raw input comes.
    if (decoder_.pendingDigits() > 0) {
        withPending.emplace(*this);
        withPending->feed(std::string_view(lastDigits_).substr(lastDigits_.size() - decoder_.pendingDigits()));
    }
    const Scanner &settled = withPending ? *withPending : *this;
    const std::uint64_t digits = settled.digitCount_;

    // [alphabet, language][shift]
    std::array<std::array<const LanguageTables *, 2>, Alphabets.size() * Languages.size()> tables{};
    for (const Alphabet alphabet : alphabets_) {
        for (const Language language : Languages) {
            for (const Shift shift : {Shift::Letters, Shift::Figures})
                tables[indexOf(alphabet, language)][static_cast<std::size_t>(shift)] =
                    &codeTablesOf(alphabet, language, shift);
        }
    }
    // [offset][transform][alphabet, language] → cost, in eighths of a bit.
    std::array<std::array<std::array<std::uint64_t, Alphabets.size() * Languages.size()>, TransformCount>, GroupLength>
        costs{};
    // An offset without a whole group yet has no first group to price.
    for (std::size_t offset = 0; offset < GroupLength && digits >= offset + GroupLength; ++offset) {
        for (unsigned transform = 0; transform < TransformCount; ++transform) {
            const unsigned first = CodeValueUnder[transform][settled.firstGroups_[offset]];
            for (const Alphabet alphabet : alphabets_) {
                for (const Language language : Languages) {
                    const std::size_t which = indexOf(alphabet, language);
                    costs[offset][transform][which] += tables[which][0]->single[first];
                }
            }
        }
        // Only the pairs that were written, however many kinds could be.
        for (unsigned shifts = 0; shifts < ShiftStates; ++shifts) {
            if ((settled.shiftsSeen_[offset] & (1U << shifts)) == 0)
                continue; // never in effect: nothing counted
            for (unsigned window = 0; window < Windows; ++window) {
                const std::size_t index = offset * CountsPerOffset + shifts * Windows + window;
                const std::uint64_t count =
                    settled.counts_[index] + (settled.folded_.empty() ? 0 : settled.folded_[index]);
                if (count == 0)
                    continue;
                for (unsigned transform = 0; transform < TransformCount; ++transform) {
                    // The older group is in the window's high half and picks the row of the pair
                    // table, the newer one the column. One written pair thus serves every
                    // transform.
                    const std::size_t pair = CodeValueUnder[transform][window >> GroupLength] * SymbolCount +
                                             CodeValueUnder[transform][window & (SymbolCount - 1)];
                    const unsigned shift = (shifts >> transform) & 1U;
                    for (const Alphabet alphabet : alphabets_) {
                        for (const Language language : Languages) {
                            const std::size_t which = indexOf(alphabet, language);
                            costs[offset][transform][which] += count * tables[which][shift]->pairs[pair];
                        }
                    }
                }
            }
        }
    }

    // Each reading's first groups, in qex's symbols; every alphabet reads them its way.
    std::array<std::string, ReadingCount> previews;
    for (std::size_t i = 0; i < ReadingCount; ++i) {
        previews[i] = decodeUnder(settled.head_, allReadings()[i]);
        previews[i].resize(std::min(previews[i].size(), PreviewLength));
    }
    std::vector<ReadingScore> scores;
    for (const Alphabet alphabet : alphabets_) {
        for (std::size_t i = 0; i < ReadingCount; ++i) {
            const Reading reading = allReadings(alphabet)[i];
            ReadingScore s;
            s.reading = reading;
            // With 12 digits, offset 3 has 9 left and so one whole group.
            s.symbols = digits < reading.offset ? 0 : (digits - reading.offset) / GroupLength;
            if (s.symbols > 0) {
                const auto &cost = costs[reading.offset][reading.transform()];
                const std::uint64_t german = cost[indexOf(alphabet, Language::German)];
                const std::uint64_t english = cost[indexOf(alphabet, Language::English)];
                // A tie goes to German.
                s.language = english < german ? Language::English : Language::German;
                const double least = static_cast<double>(std::min(german, english));
                const double symbols = static_cast<double>(s.symbols);
                // Bits saved per symbol against uniformly random symbols: 24 units saved over 12
                // symbols are 24 / (8 × 12) = 0.25. Dividing by the length makes offsets with
                // different group counts comparable.
                s.score = (UniformCost * symbols - least) / (ScoreUnitsPerBit * symbols);
            }
            AlphabetDecoder decoder(alphabet);
            appendInAlphabet(decoder, previews[i], s.text);
            scores.push_back(std::move(s));
        }
    }
    // Readings without a whole group go last. Equal scores keep the order of alphabets_ and,
    // within it, of allReadings.
    std::stable_sort(scores.begin(), scores.end(), [](const ReadingScore &a, const ReadingScore &b) {
        if ((a.symbols > 0) != (b.symbols > 0))
            return a.symbols > 0;
        return a.score > b.score;
    });
    return scores;
}

bool looksLikeText(const ReadingScore &score) noexcept
{
    // The best of 200 scores (20 readings, 5 alphabets, 2 languages) of
    // random symbols strays further above their mean the shorter the stream,
    // so the bar is higher for short ones: random digits pass it about once
    // in 10,000 streams of 12 symbols and practically never from 24 on;
    // below 12 symbols nothing tells text from chance.
    constexpr std::uint64_t FewestSymbols = 12;
    constexpr double LeastScore = 0.3;
    constexpr double ShortStreamMargin = 8.0;
    // The bar is about 0.97 bits a symbol at 12 symbols, 0.63 at 24 and 0.4 at 80. Testing the
    // length first also keeps a count of zero out of the division.
    return score.symbols >= FewestSymbols &&
           score.score >= LeastScore + ShortStreamMargin / static_cast<double>(score.symbols);
}

std::vector<ReadingScore> scanDigits(std::string_view digits)
{
    return scanDigits(digits, Alphabets);
}

// For a stream that is all at hand; the digits must be clean, as for feed.
std::vector<ReadingScore> scanDigits(std::string_view digits, std::span<const Alphabet> alphabets)
{
    Scanner scanner(alphabets);
    scanner.feed(digits);
    return scanner.ranking();
}

} // namespace qex
