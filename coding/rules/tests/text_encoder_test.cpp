// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "rules/cleaning.h"
#include "rules/group_decoder.h"
#include "rules/text_encoder.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace qex {

// Stands outside the unnamed namespace, in the namespace of EncodingFault, so that
// argument-dependent lookup finds it from inside GoogleTest. The code point is written in hex, and
// std::dec has to follow or line and column would come out in hex as well.
std::ostream &operator<<(std::ostream &os, const EncodingFault &f)
{
    return os << "fault " << static_cast<int>(f.kind) << " U+" << std::hex << static_cast<std::uint32_t>(f.codePoint)
              << std::dec << " at " << f.line << ':' << f.column;
}

namespace {

using Outcome = std::variant<std::string, EncodingFault>; // the symbols, or the fault

// Each value indexes the table directly, so it must be below SymbolCount.
std::string symbolsOf(const std::vector<std::uint8_t> &values)
{
    std::string symbols;
    for (const std::uint8_t value : values)
        symbols.push_back(SymbolCodeTable[value].outputSymbol);
    return symbols;
}

// Runs one encoder over the text in two calls, so whatever the second piece needs to know must
// survive inside the encoder. `split` may be at most text.size(), since substr() throws beyond
// that; at either end one piece is empty.
Outcome encodeInPieces(std::string_view text, std::size_t split)
{
    TextEncoder encoder;
    std::vector<std::uint8_t> values;
    auto fault = encoder.feed(text.substr(0, split), values);
    if (!fault)
        fault = encoder.feed(text.substr(split), values);
    // Asked only when both pieces passed, because a fault found by feed() is the first one and
    // must not be replaced.
    if (!fault)
        fault = encoder.finish();
    if (fault)
        return *fault;
    return symbolsOf(values);
}

constexpr auto Refused = EncodingFault::Kind::NotEncodable;
constexpr auto Invalid = EncodingFault::Kind::InvalidUtf8;

TEST(TextEncoder, EncodesTransliteratesOrNamesTheFirstFault)
{
    // Columns count characters, not bytes: in "zwölf €" the ö takes two bytes, yet the € is at
    // column 7. A fault of kind Invalid carries code point 0, as there is no character to name.
    const struct {
        // Measured up to its first NUL when turned into a string_view, so no case can hold a NUL.
        const char *text;
        Outcome outcome;
    } cases[] = {
        {"", std::string("")},
        {"Hallo, Welt: 1. Teil - #", EncodingFault{Refused, U'1', 1, 14}},
        {"Hallo, Welt: Teil - #.", std::string("HALLO, WELT: TEIL - #.")},
        {"Ärger über Öl, Maß und STRAẞE", std::string("AERGER UEBER OEL, MASS UND STRASSE")},
        {"äöü ÄÖÜ", std::string("AEOEUE AEOEUE")},
        {"a\tb\nc\r\nd", std::string("A B C D")},
        {"\n\n", std::string("  ")},
        {"\xEF\xBB\xBFHallo", std::string("HALLO")},                    // byte-order mark
        {"Ha\xEF\xBB\xBFllo", EncodingFault{Refused, U'\uFEFF', 1, 3}}, // only at the start
        {"ab\ncd!", EncodingFault{Refused, U'!', 2, 3}},
        {"ab\r\ncé", EncodingFault{Refused, U'é', 2, 2}},
        {"zwölf €", EncodingFault{Refused, U'€', 1, 7}},
        {"a\rb", EncodingFault{Refused, U'\r', 1, 2}},
        {"ab\r", EncodingFault{Refused, U'\r', 1, 3}},
        {"a\r\xFF", EncodingFault{Refused, U'\r', 1, 2}},  // the CR comes first
        {"ab\r\xC3", EncodingFault{Refused, U'\r', 1, 3}}, // ... also before a cut-off character
        {"x\x01", EncodingFault{Refused, U'\x01', 1, 2}},
        {"ok 😀", EncodingFault{Refused, U'😀', 1, 4}},
        {"a\xFF", EncodingFault{Invalid, 0, 1, 2}},
        {"a\x80", EncodingFault{Invalid, 0, 1, 2}},
        {"ä\xC3", EncodingFault{Invalid, 0, 1, 2}},
        {"\xC3(", EncodingFault{Invalid, 0, 1, 1}},
        {"\xC0\xAF", EncodingFault{Invalid, 0, 1, 1}},         // overlong "/"
        {"\xED\xA0\x80", EncodingFault{Invalid, 0, 1, 1}},     // a surrogate
        {"\xF4\x90\x80\x80", EncodingFault{Invalid, 0, 1, 1}}, // beyond U+10FFFF
    };
    for (const auto &c : cases) {
        const std::string_view text(c.text);
        // Includes both ends, and cuts through multi-byte characters and CR LF pairs. For
        // "a\r\xFF" split at 2, the first call returns no fault and leaves the CR waiting; the
        // second meets the bad byte and has to name the CR at column 2.
        for (std::size_t split = 0; split <= text.size(); ++split) {
            SCOPED_TRACE(testing::Message() << c.text << " split at " << split);
            const Outcome outcome = encodeInPieces(text, split);
            if (const auto *symbols = std::get_if<std::string>(&c.outcome)) {
                // ASSERT rather than EXPECT, as std::get below would throw on the wrong
                // alternative. The streamed std::get runs only when the assertion has failed, and
                // then the other alternative is the one held.
                ASSERT_TRUE(std::holds_alternative<std::string>(outcome)) << std::get<EncodingFault>(outcome);
                EXPECT_EQ(std::get<std::string>(outcome), *symbols);
            } else {
                ASSERT_TRUE(std::holds_alternative<EncodingFault>(outcome)) << std::get<std::string>(outcome);
                EXPECT_EQ(std::get<EncodingFault>(outcome), std::get<EncodingFault>(c.outcome));
            }
        }
    }
}

// Every group has the value 1 and so reads 00001, which leaves the separators as the only thing
// that varies with the count.
std::string laidOut(std::size_t groupCount, GroupLineWriter::LineEnd lineEnd)
{
    const std::vector<std::uint8_t> values(groupCount, 1);
    GroupLineWriter writer(lineEnd);
    std::string out;
    writer.append(values, out);
    writer.finish(out);
    return out;
}

TEST(GroupLineWriter, ElevenGroupsALineEachLineEnded)
{
    const std::string groups = "00001 00001 00001 00001 00001 00001 00001 00001 00001 00001 00001";
    for (const auto lineEnd : {GroupLineWriter::LineEnd::Bare, GroupLineWriter::LineEnd::AfterBlank}) {
        // Only full lines followed by more differ; the very last group never has a blank after it.
        const std::string fullLine = groups + (lineEnd == GroupLineWriter::LineEnd::AfterBlank ? " \n" : "\n");
        // No group means no open line, so finish() adds no line break.
        EXPECT_EQ(laidOut(0, lineEnd), "");
        EXPECT_EQ(laidOut(1, lineEnd), "00001\n");
        EXPECT_EQ(laidOut(2, lineEnd), "00001 00001\n");
        // A full line is still open after its eleventh group; finish() ends it, and that is why no
        // blank appears even with AfterBlank.
        EXPECT_EQ(laidOut(11, lineEnd), groups + "\n");
        // The twelfth group ends the first line before it is written, and here the two line ends
        // differ.
        EXPECT_EQ(laidOut(12, lineEnd), fullLine + "00001\n");
        EXPECT_EQ(laidOut(22, lineEnd), fullLine + groups + "\n");
    }
}

TEST(GroupLineWriter, ProgramTextsThatCannotBeEncodedAreRefusedLoudly)
{
    // A has the value 1, and b is upper-cased to B with the value 2.
    EXPECT_EQ(groupLinesOf("Ab", GroupLineWriter::LineEnd::Bare), "00001 00010\n");
    // The digit 5 has no symbol either, so encoding stops there, before the euro sign. The cast to
    // void is needed because the result is [[nodiscard]].
    EXPECT_THROW((void)groupLinesOf("Preis: 5 \u20AC", GroupLineWriter::LineEnd::AfterBlank), std::invalid_argument);
    // Only a lead byte: feed() accepts it as unfinished, and finish() reports the fault.
    EXPECT_THROW((void)groupLinesOf("\xC3", GroupLineWriter::LineEnd::Bare), std::invalid_argument);
}

TEST(GroupLineWriter, DecodesBackToTheUpperCasedSpelledOutText)
{
    TextEncoder encoder;
    std::vector<std::uint8_t> values;
    // The CR LF inside becomes a single blank: the CR adds no value, and the LF adds the blank.
    ASSERT_FALSE(encoder.feed("Grüße aus Köln:\r\nein Text, fünfzig Zeichen lang. Ende #", values));
    ASSERT_FALSE(encoder.finish());

    // In two pieces, so that the line state carries over.
    GroupLineWriter writer;
    std::string lines;
    const std::span<const std::uint8_t> all(values);
    // Seven groups leave the first line open, so the second call must put a blank before its first
    // group and break the line after four more.
    writer.append(all.first(7), lines);
    writer.append(all.subspan(7), lines);
    writer.finish(lines);

    std::string digits;
    // The blanks and line breaks of the layout have to go before decoding, which works on digits
    // alone.
    appendBitDigits(std::string_view(lines), digits);
    GroupDecoder decoder;
    std::string text;
    decoder.feed(digits, text);
    EXPECT_EQ(text, "GRUESSE AUS KOELN: EIN TEXT, FUENFZIG ZEICHEN LANG. ENDE #");
    // Each symbol was written as five digits, so no part of a group may remain.
    EXPECT_EQ(decoder.pendingDigits(), 0U);
}

} // namespace
} // namespace qex
