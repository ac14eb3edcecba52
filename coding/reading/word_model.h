// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// How common a word is, learnt from the same running text as the other
// models, and which words are words at all. A digit read wrong changes one
// symbol, and the symbol models see only the symbols around it: to them a
// rare word and a misread common one can look alike, where the word itself
// tells them apart. The word step of the repair (word_flips.h) asks it.
//
// The generated tables are text: every word seen often enough, in code
// order, as one character for its cost (half bits counted from '0'), its
// letters, and '|'. The running text is too little to know every word, so
// the forms of the spelling dictionaries it lacks count too, as words seen
// once: a rare word one digit from a common one is no misread one, and a
// common word it lacks (POLIZEI) is worth putting right. They are kept as
// they come, in code order, 32 to a line: each a lowercase letter for how
// many letters it shares with the word before it on its line ('a' for
// none), then its other letters. A look-up finds the line by its first
// word, among the lines an index by the first two letters points to, and
// reads it word by word.
//
// Which two words the running text writes one after the other, one blank
// between them, it holds as the sorted 32-bit FNV-1a hashes of "FIRST
// SECOND" for the pairs it saw at least twice, each with how much likelier
// the second word is after the first than anywhere (log2, quarter bits);
// and for each word that begins such a pair, by the hash of its letters,
// the same for a second word no kept pair holds. The generated text holds
// them in hash order, each hash as its distance from the one before, then
// its value folded to a count (0, -1, 1, -2, ...); each number 5 bits a
// character from '0', most significant first, a character from 'P' on
// meaning that more follow. They are read into arrays at start.
#pragma once

#include "reading/tables/dictionary_tables.h"
#include "reading/tables/word_pair_tables.h"
#include "reading/text_model.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qex {

class WordModel {
public:
    // `lines`: the generated table's text, cut anywhere.
    // `compounds`: whether the language writes a compound as one word.
    // `pairs`: the generated pair table.
    WordModel(std::span<const std::string_view> lines, const DictionaryTable &dictionary, bool compounds = false,
              const WordPairTable &pairs = {});

    [[nodiscard]] static const WordModel &of(Language language);

    // The cost of `word` (capital letters), -log2 of its share of all words
    // in eighths of a bit, or that of a word seen once for one only the
    // dictionary holds; nothing for a word neither holds.
    [[nodiscard]] std::optional<int> cost(std::string_view word) const;
    [[nodiscard]] bool isWord(std::string_view word) const { return cost(word).has_value(); }
    [[nodiscard]] bool joinsCompounds() const noexcept { return compounds_; }
    // Whether `word` was learnt from the running text, not only spelled.
    [[nodiscard]] bool learnt(std::string_view word) const noexcept { return find(word) != nullptr; }
    // Whether the running text wrote `first` and `second` one after the
    // other, one blank between them, more than once.
    [[nodiscard]] bool seenTogether(std::string_view first, std::string_view second) const noexcept;
    // How much likelier `second` is right after `first` than anywhere, as a
    // score (positive: likelier; 0 where `first` begins no pair kept), and
    // whether the pair was kept (seenTogether), from one look-up.
    struct Fit {
        long score;
        bool seen;
    };
    [[nodiscard]] Fit fitAfter(std::string_view first, std::string_view second) const noexcept;
    // A common word costs at most this much.
    static constexpr int CommonCost = 13 * ScoreUnitsPerBit;
    // Whether one flipped digit of one of its letters makes `word` of a
    // common word the running text holds (by hash: another word shares
    // one of theirs once in some 100,000).
    [[nodiscard]] bool nearCommon(std::string_view word) const noexcept;
    // Whether the dictionary holds `word`.
    [[nodiscard]] bool spelled(std::string_view word) const noexcept;
    // What the word model and the letters together make of `word`, whose
    // letters cost `letters`: a known word by its share of all words, mixed
    // with its letters' cost for the share of words the model does not know.
    [[nodiscard]] long mixedCost(std::string_view word, long letters) const
    {
        return mixedCostOf(cost(word), letters);
    }
    // The same for a word the model puts at `known`, if anywhere.
    [[nodiscard]] static long mixedCostOf(std::optional<long> known, long letters);

    // A compound's parts have at least this many letters.
    static constexpr std::size_t CompoundPart = 3;
    // The cost of `part` as a compound's first part: of the word, or of the
    // word it makes without a linking S.
    [[nodiscard]] std::optional<int> firstPartCost(std::string_view part) const;
    // What a compound the model lacks costs: the cheapest cut of `word` into
    // two words it knows (the first as firstPartCost takes it), their costs
    // and CompoundCost more; nothing where no cut makes two words.
    [[nodiscard]] std::optional<long> compoundCost(std::string_view word) const;
    // Whether `word` is a verb with a separable first part and ZU between
    // it and the rest (EINZUSCHLAFEN) whose form without ZU the model knows
    // (EINSCHLAFEN): German writes such an infinitive as one word, and no
    // table holds most of them.
    [[nodiscard]] bool isZuInfinitive(std::string_view word) const;
    static constexpr std::size_t SeparablePart = 2;
    static constexpr std::size_t ZuInfinitiveRest = 5;

    // The share of words in running text that the model knows.
    static constexpr double KnownShare = 0.9;

private:
    // A slot of an open-addressing table: the word's letters in words_, and
    // its cost. Looked up for every word of a repaired stream, so the table
    // is flat: a look-up is one or two cache lines.
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t offset = 0;
        std::uint8_t length = 0; // 0: empty
        std::uint8_t cost = 0;   // half bits
    };

    [[nodiscard]] const Slot *find(std::string_view word) const noexcept;
    // Whether the dictionary's filter lets a word of this hash through: a
    // word it turns away the dictionary does not spell.
    [[nodiscard]] bool mayBeSpelled(std::uint32_t hash) const noexcept;
    template <typename Use>
    void forEachFilterBit(std::uint32_t hash, Use use) const;

    std::string words_; // every word's letters, one after the other
    std::vector<Slot> slots_; // a power of two, at most half full
    DictionaryTable dictionary_;
    std::vector<std::uint64_t> spelledFilter_; // a Bloom filter of the dictionary's words
    std::vector<std::uint32_t> pairStart_; // per first two letters, the first line beginning with them or after
    // Hashes, sorted, and their values in quarter bits, as the generated
    // pair table has them.
    struct HashValues {
        std::vector<std::uint32_t> hashes;
        std::vector<std::int8_t> values;
    };
    HashValues pairs_;      // per pair of words
    HashValues firstWords_; // per word that begins a pair: a second word no pair holds
    std::vector<std::uint32_t> nearCommon_; // sorted hashes of the words one flip makes of a common word
    static constexpr std::uint32_t NearCommonBits = 1U << 20;
    std::vector<std::uint64_t> nearCommonBits_; // a bit for each of those hashes, modulo NearCommonBits
    bool compounds_;
};

} // namespace qex
