// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "reading/alphabet_model.h"

#include "reading/tables/alphabet_model_tables.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace qex {
namespace {

// In eighths of a bit. A shift code costs what a random code does, so that a
// tape's leading LTRS neither helps nor hurts; the null code is blank tape,
// rarer inside text; signals, national-use and spare codes rarer still.
constexpr std::uint8_t ShiftCost = UniformCost;
constexpr std::uint8_t NullCost = 8 * ScoreUnitsPerBit;
constexpr std::uint8_t NoTextCost = 10 * ScoreUnitsPerBit;

constexpr unsigned Blank = 0;
constexpr unsigned Other = SymbolCount - 1; // "#": digits and the signs not in qex's alphabet

// Where several codes stand for one symbol of the model, each takes its
// share: "#" is a digit 4 times in 5, and 10 digits share that; the line
// ends share a blank with the space between words, and are far rarer.
constexpr std::uint8_t DigitShare = 29;   // -log2(0.8 / 10)
constexpr std::uint8_t OtherSignShare = 40; // -log2(0.2 / 8)
constexpr std::uint8_t LineEndShare = 4 * ScoreUnitsPerBit;

// The symbol of the model's alphabet that a code stands for, with its share
// of that symbol's cost, or its fixed cost where it is no text.
struct Modelled {
    std::optional<unsigned> symbol;
    std::uint8_t cost = 0;
};

[[nodiscard]] Modelled modelled(Alphabet alphabet, Shift shift, std::uint8_t code)
{
    const CodeMeaning meaning = meaningOf(alphabet, shift, code);
    switch (meaning.kind) {
    case CodeKind::Letter: return {static_cast<unsigned>(meaning.text[0] - 'A' + 1), 0};
    case CodeKind::Blank: return {Blank, 0};
    case CodeKind::CarriageReturn:
    case CodeKind::LineFeed: return {Blank, LineEndShare};
    case CodeKind::Digit: return {Other, DigitShare};
    case CodeKind::Sign: {
        const auto value = meaning.text.size() == 1 ? codeValueOf(meaning.text[0]) : std::nullopt;
        if (value && *value != Blank && *value != Other)
            return {*value, 0};
        return {Other, OtherSignShare};
    }
    case CodeKind::LettersShift:
    case CodeKind::FiguresShift: return {std::nullopt, ShiftCost};
    case CodeKind::Null: return {std::nullopt, NullCost};
    case CodeKind::Signal:
    case CodeKind::NationalUse:
    case CodeKind::NoSymbol: return {std::nullopt, NoTextCost};
    }
    return {std::nullopt, NoTextCost};
}

[[nodiscard]] const LanguageTables &modelTables(Alphabet alphabet, Language language)
{
    const bool german = language == Language::German;
    if (hasShifts(alphabet))
        return german ? GermanTelegraphTables : EnglishTelegraphTables;
    return german ? GermanLettersTables : EnglishLettersTables;
}

// A code after codes that are no text is scored with less context: the
// symbols before them are not looked through.
[[nodiscard]] std::unique_ptr<LanguageTables> derivedTables(Alphabet alphabet, Language language, Shift shift)
{
    const LanguageTables &model = modelTables(alphabet, language);
    auto tables = std::make_unique<LanguageTables>();
    std::array<Modelled, SymbolCount> codes{};
    for (unsigned c = 0; c < SymbolCount; ++c)
        codes[c] = modelled(alphabet, shift, static_cast<std::uint8_t>(c));
    // A code's share is added to what its symbol costs, capped as the tables are.
    const auto cost = [](unsigned symbolCost, const Modelled &m) {
        return static_cast<std::uint8_t>(std::min(symbolCost + m.cost, 255U));
    };
    for (unsigned c = 0; c < SymbolCount; ++c) {
        const Modelled &m = codes[c];
        tables->single[c] = m.symbol ? cost(model.single[*m.symbol], m) : m.cost;
        for (unsigned p = 0; p < SymbolCount; ++p) {
            const Modelled &before = codes[p];
            const std::uint8_t pair = !m.symbol       ? m.cost
                                      : before.symbol ? cost(model.pairs[*before.symbol * SymbolCount + *m.symbol], m)
                                                      : cost(model.single[*m.symbol], m);
            tables->pairs[p * SymbolCount + c] = pair;
            for (unsigned q = 0; q < SymbolCount; ++q) {
                const Modelled &first = codes[q];
                const bool whole = m.symbol && before.symbol && first.symbol;
                tables->triples[(q * SymbolCount + p) * SymbolCount + c] =
                    whole ? cost(model.triples[(*first.symbol * SymbolCount + *before.symbol) * SymbolCount + *m.symbol], m)
                          : pair;
            }
        }
    }
    return tables;
}

} // namespace

const LanguageTables &codeTablesOf(Alphabet alphabet, Language language, Shift shift)
{
    if (alphabet == Alphabet::Qex)
        return tablesOf(language);
    if (!hasShifts(alphabet))
        shift = Shift::Letters;
    const auto indexOf = [](Alphabet a, Language l, Shift s) {
        return (static_cast<std::size_t>(a) * Languages.size() + static_cast<std::size_t>(l)) * 2 +
               static_cast<std::size_t>(s);
    };
    // Each made once, on first use of any, and kept for the program's life.
    static const auto made = [indexOf] {
        std::array<std::unique_ptr<LanguageTables>, Alphabets.size() * Languages.size() * 2> tables;
        for (const Alphabet a : Alphabets) {
            for (const Language l : Languages) {
                for (const Shift s : {Shift::Letters, Shift::Figures}) {
                    if (a != Alphabet::Qex && (s == Shift::Letters || hasShifts(a)))
                        tables[indexOf(a, l, s)] = derivedTables(a, l, s);
                }
            }
        }
        return tables;
    }();
    return *made[indexOf(alphabet, language, shift)];
}

} // namespace qex
