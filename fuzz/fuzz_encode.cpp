// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Encoding of arbitrary bytes as UTF-8, fed in fuzzer-chosen pieces, held
// against a transliteration written here from the rules the encoder promises
// (the same symbols, or the same first fault), and the code values laid out
// in lines and decoded back. The input's last 6 bytes choose the pieces; the
// seeds in corpus/encode end with such bytes.
#include "fuzz_support.h"

#include "rules/cleaning.h"
#include "fast/fast_path.h"
#include "rules/symbol_code_table.h"
#include "rules/text_encoder.h"

#include <optional>
#include <utility>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace qex::fuzz {
namespace {

// The upper-cased, spelled-out symbols, or the first fault.
using Outcome = std::variant<std::string, EncodingFault>;

struct Character {
    char32_t codePoint;
    std::size_t length;
};

// The character at `at` by the table of well-formed UTF-8 byte sequences;
// nothing where the bytes there are none.
[[nodiscard]] std::optional<Character> characterAt(std::string_view text, std::size_t at)
{
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned lead = byteAt(0);
    if (lead <= 0x7F)
        return Character{lead, 1};

    std::size_t length = 0;
    unsigned secondLow = 0x80;
    unsigned secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            secondLow = 0xA0;
        if (lead == 0xED)
            secondHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            secondLow = 0x90;
        if (lead == 0xF4)
            secondHigh = 0x8F;
    } else {
        return std::nullopt;
    }
    if (text.size() - at < length || byteAt(1) < secondLow || byteAt(1) > secondHigh)
        return std::nullopt;
    char32_t codePoint = lead & (0x7FU >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (byteAt(i) < 0x80 || byteAt(i) > 0xBF)
            return std::nullopt;
        codePoint = (codePoint << 6U) | (byteAt(i) & 0x3FU);
    }
    return Character{codePoint, length};
}

// The rule as the encoder promises it, written out here: the alphabet's own
// characters stand for themselves, small letters for their capitals, the
// umlauts and sharp s of either case for two letters, LF and tab for a blank.
[[nodiscard]] std::optional<std::string> symbolsFor(char32_t c)
{
    static constexpr std::u32string_view Alphabet = U" ABCDEFGHIJKLMNOPQRSTUVWXYZ.,:-#";
    if (Alphabet.find(c) != std::u32string_view::npos)
        return std::string(1, static_cast<char>(c));
    if (c >= U'a' && c <= U'z')
        return std::string(1, static_cast<char>(c - U'a' + U'A'));
    if (c == U'\n' || c == U'\t')
        return " ";
    static constexpr std::pair<std::u32string_view, const char *> SpelledOut[] = {
        {U"Ää", "AE"},
        {U"Öö", "OE"},
        {U"Üü", "UE"},
        {U"ßẞ", "SS"},
    };
    for (const auto &[letters, spelled] : SpelledOut) {
        if (letters.find(c) != std::u32string_view::npos)
            return spelled;
    }
    return std::nullopt;
}

[[nodiscard]] Outcome transliterate(std::string_view text)
{
    std::string symbols;
    std::uint64_t line = 1;
    std::uint64_t column = 1;
    std::size_t at = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (at < text.size()) {
        const auto character = characterAt(text, at);
        if (!character)
            return EncodingFault{EncodingFault::Kind::InvalidUtf8, 0, line, column};
        const char32_t c = character->codePoint;
        at += character->length;
        if (c == U'\r') {
            if (at == text.size() || text[at] != '\n')
                return EncodingFault{EncodingFault::Kind::NotEncodable, c, line, column};
            continue; // the LF makes the blank
        }
        const auto spelled = symbolsFor(c);
        if (!spelled)
            return EncodingFault{EncodingFault::Kind::NotEncodable, c, line, column};
        symbols += *spelled;
        if (c == U'\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return symbols;
}

struct Encoded {
    std::optional<EncodingFault> fault;
    std::vector<std::uint8_t> values;
};

template <typename FeedAll>
[[nodiscard]] Encoded encodeWith(FeedAll feedAll)
{
    TextEncoder encoder;
    Encoded encoded;
    encoded.fault = feedAll(encoder, encoded.values);
    if (!encoded.fault)
        encoded.fault = encoder.finish();
    return encoded;
}

void requireSaneFault(const EncodingFault &fault)
{
    require(fault.line >= 1 && fault.column >= 1, "fault before line 1, column 1");
    require(fault.kind != EncodingFault::Kind::InvalidUtf8 || fault.codePoint == 0, "invalid UTF-8 names a character");
}

// The code values laid out in lines, as `encode` writes them, and read back
// by both paths of the decoder.
void requireDecodesBackTo(const std::vector<std::uint8_t> &values, const std::string &symbols,
                          const PieceLengths &lengths)
{
    require(values.size() == symbols.size(), "one code value a symbol");
    for (const std::uint8_t value : values)
        require(value < SymbolCount, "code value beyond the table");

    // In pieces, so that a line carries over from one piece to the next.
    GroupLineWriter writer;
    std::string lines;
    const std::span<const std::uint8_t> all(values);
    std::size_t written = 0;
    forEachPiece(std::string_view(symbols), lengths, [&](std::string_view piece, std::size_t) {
        writer.append(all.subspan(written, piece.size()), lines);
        written += piece.size();
    });
    writer.finish(lines);

    // Five digits and one separator a group; every eleventh and the last end a line.
    require(lines.size() == values.size() * (GroupLength + 1), "laid-out length");
    for (std::size_t g = 0; g < values.size(); ++g) {
        const bool endsLine = (g + 1) % GroupLineWriter::GroupsPerLine == 0 || g + 1 == values.size();
        require(lines[g * (GroupLength + 1) + GroupLength] == (endsLine ? '\n' : ' '), "separator");
    }

    GroupDecoder chunked;
    std::string chunkedText;
    fast::cleanAndFeed(chunked, lines, chunkedText);
    require(chunkedText == symbols, "cleanAndFeed does not give the transliterated text back");
    require(chunked.pendingDigits() == 0, "cleanAndFeed leaves digits over");

    std::string digits;
    appendBitDigits(std::string_view(lines), digits);
    GroupDecoder plain;
    std::string plainText;
    plain.feed(digits, plainText);
    require(plainText == symbols, "feed does not give the transliterated text back");
}

} // namespace
} // namespace qex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace qex;
    using namespace qex::fuzz;

    FuzzedDataProvider provider(data, size);
    const PieceLengths feedPieces = consumePieceLengths(provider);
    const PieceLengths writePieces = consumePieceLengths(provider);
    const std::string utf8 = provider.ConsumeRemainingBytesAsString();
    const std::string_view text(utf8);

    const Encoded pieced = encodeWith([&](TextEncoder &encoder, std::vector<std::uint8_t> &values) {
        std::optional<EncodingFault> fault;
        forEachPiece(text, feedPieces, [&](std::string_view piece, std::size_t) {
            if (!fault) // nothing more after a fault
                fault = encoder.feed(piece, values);
        });
        return fault;
    });
    const Encoded whole =
        encodeWith([&](TextEncoder &encoder, std::vector<std::uint8_t> &values) { return encoder.feed(text, values); });
    const Outcome expected = transliterate(text);

    if (pieced.fault) {
        requireSaneFault(*pieced.fault);
        require(whole.fault == pieced.fault, "fed whole, the text has another fault than in pieces");
        const auto *expectedFault = std::get_if<EncodingFault>(&expected);
        if (expectedFault == nullptr || *expectedFault != *pieced.fault) {
            std::fprintf(stderr, "qex fuzz: fault %d U+%04X at %llu:%llu\n", static_cast<int>(pieced.fault->kind),
                         static_cast<unsigned>(pieced.fault->codePoint),
                         static_cast<unsigned long long>(pieced.fault->line),
                         static_cast<unsigned long long>(pieced.fault->column));
            if (expectedFault != nullptr)
                std::fprintf(stderr, "qex fuzz: expected fault %d U+%04X at %llu:%llu\n",
                             static_cast<int>(expectedFault->kind), static_cast<unsigned>(expectedFault->codePoint),
                             static_cast<unsigned long long>(expectedFault->line),
                             static_cast<unsigned long long>(expectedFault->column));
            require(false, "the encoder's fault is not the first one the text has");
        }
        return 0;
    }
    require(!whole.fault && whole.values == pieced.values, "fed whole, the text encodes otherwise than in pieces");
    const auto *symbols = std::get_if<std::string>(&expected);
    require(symbols != nullptr, "the encoder takes a text that has a fault");
    requireDecodesBackTo(pieced.values, *symbols, writePieces);
    return 0;
}
