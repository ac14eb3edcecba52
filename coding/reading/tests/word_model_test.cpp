// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "reading/word_model.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace qex {
namespace {

using namespace std::string_view_literals;

// Two lines of a dictionary: the first word of each is whole, the others
// share letters with the word before them. No line begins with HI.
constexpr std::string_view DictionaryLines[] = {"aHANDeELNeLUNGbIER"sv, "aHOFdEN"sv};
constexpr std::string_view WordLines[] = {"4DER|8HA"sv, "ND|"sv};
const DictionaryTable Dictionary{DictionaryLines, 40};

TEST(WordModel, FindsEveryDictionaryWordAndNoOther)
{
    const WordModel model(WordLines, Dictionary);
    struct Case {
        std::string_view word;
        bool spelled;
    };
    const Case cases[] = {
        {"HAND", true},    {"HANDELN", true}, {"HANDLUNG", true}, {"HIER", true},   {"HOF", true},
        {"HOFEN", true},   {"HANDEL", false}, {"HANDLU", false},  {"HANDZ", false}, {"HIE", false},
        {"HIERE", false},  {"HOFE", false},   {"HOFENS", false},  {"HA", false},    {"A", false},
        {"ZZZ", false},    {"", false},
    };
    for (const auto &[word, spelled] : cases)
        EXPECT_EQ(model.spelled(word), spelled) << word;
    // the learnt words keep their cost, those only the dictionary holds
    // cost a word seen once
    EXPECT_EQ(model.cost("DER"), 4 * ScoreUnitsPerBit / 2);
    EXPECT_EQ(model.cost("HAND"), 8 * ScoreUnitsPerBit / 2); // learnt, though spelled too
    EXPECT_EQ(model.cost("HOFEN"), 40 * ScoreUnitsPerBit / 2);
    EXPECT_EQ(model.cost("HOFE"), std::nullopt);
}

// A compound the tables lack costs its two words and a little more: the
// first perhaps with a linking S, each part three letters or more.
TEST(WordModel, PricesACompoundByItsTwoWords)
{
    const WordModel model(WordLines, Dictionary);
    const std::optional<long> handHof = model.compoundCost("HANDHOF");
    ASSERT_TRUE(handHof.has_value());
    EXPECT_GT(*handHof, static_cast<long>(*model.cost("HAND") + *model.cost("HOF")));
    EXPECT_EQ(model.compoundCost("HANDSHOF"), handHof);
    EXPECT_LT(model.compoundCost("DERHOF"), model.compoundCost("HOFENHOF")); // the cheaper words
    for (const std::string_view none : {"HANDXY", "HANDHO", "DERS", "HOFZZZ", ""})
        EXPECT_EQ(model.compoundCost(none), std::nullopt) << none;
}

// The generated pair tables and the look-up agree on how a pair is hashed:
// common pairs are found, the same letters cut elsewhere are not.
TEST(WordModel, KnowsWhichWordsTheRunningTextWritesTogether)
{
    const WordModel &german = WordModel::of(Language::German);
    EXPECT_TRUE(german.seenTogether("IN", "DER"));
    EXPECT_TRUE(german.seenTogether("DIE", "SOFTWARE"));
    EXPECT_FALSE(german.seenTogether("IND", "ER"));
    EXPECT_FALSE(german.seenTogether("DIES", "OFTWARE"));
    EXPECT_FALSE(german.seenTogether("INDER", ""));
    EXPECT_FALSE(german.seenTogether("QQQ", "DER"));
    EXPECT_TRUE(WordModel::of(Language::English).seenTogether("OF", "THE"));
    // a word is likelier after one it often follows than anywhere, and
    // unlikelier after a common word it never follows
    EXPECT_GT(german.fitAfter("IN", "DER").score, 0);
    EXPECT_TRUE(german.fitAfter("IN", "DER").seen);
    EXPECT_LT(german.fitAfter("DER", "DIE").score, 0);
    EXPECT_EQ(german.fitAfter("QQQ", "DER").score, 0);
    EXPECT_FALSE(german.fitAfter("QQQ", "DER").seen);
    EXPECT_FALSE(WordModel(WordLines, Dictionary).seenTogether("DER", "HAND"));
}

// German writes ZU inside a verb with a separable first part: such a word
// is one where the model knows the verb without it.
TEST(WordModel, KnowsAVerbWithItsZuInside)
{
    const WordModel &german = WordModel::of(Language::German);
    for (const std::string_view verb : {"EINZUSCHLAFEN", "AUFZUHOEREN", "ANZUFANGEN"})
        EXPECT_TRUE(german.isZuInfinitive(verb)) << verb;
    for (const std::string_view word : {"EINSCHLAFEN", "EINZUSCHLAFXN", "ZUSCHLAFEN", "EINZUG", "ZUZUZU", ""})
        EXPECT_FALSE(german.isZuInfinitive(word)) << word;
    EXPECT_FALSE(WordModel::of(Language::English).isZuInfinitive("EINZUSCHLAFEN"));
}

// The words one flipped digit of a letter makes of a common word: of DER
// and HAND, not of a rare word nor of one only the dictionary spells.
TEST(WordModel, KnowsTheWordsAFlipMakesOfACommonOne)
{
    constexpr std::string_view lines[] = {"4DER|8HAND|zKATZE|"sv};
    const WordModel model(lines, Dictionary);
    for (const std::string_view word : {"DES", "DAR", "LER", "HANF", "XAND", "HCND"})
        EXPECT_TRUE(model.nearCommon(word)) << word;
    for (const std::string_view word : {"DER", "HAND", "DERR", "HAN", "HOND", "KATZA", "HOG", "D R", ""})
        EXPECT_FALSE(model.nearCommon(word)) << word;
}

} // namespace
} // namespace qex
