// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "rules/alphabet_coding.h"

#include <stdexcept>

namespace qex {
namespace {

// Converts between five-bit code values and text by reading one table, meaningOf, in both
// directions: decoding looks a code up, encoding searches the codes for one whose text matches.
// Decoder and encoder carry state from call to call (the shift in effect, a pending CR, a
// half-read UTF-8 character, the position), so each stream needs its own object, fed in order, and
// the encoder's finish comes after the last feed. Text in the Qex alphabet bypasses the table
// search and this state.
constexpr char32_t ByteOrderMark = 0xFEFF;

struct Placed {
    std::uint8_t code;
    Shift shift;
};

// Where an ASCII character stands in an alphabet: the letters shift first.
[[nodiscard]] std::optional<Placed> placeOf(Alphabet alphabet, char c) noexcept
{
    // The order matters for a blank, which stands in both shifts and is reported under Letters.
    // ITA2's '5' fails the first pass and is found in the second as code 1, Figures.
    for (const Shift shift : {Shift::Letters, Shift::Figures}) {
        for (std::uint8_t code = 0; code < SymbolCount; ++code) {
            const CodeMeaning meaning = meaningOf(alphabet, shift, code);
            const bool printable = meaning.kind == CodeKind::Letter || meaning.kind == CodeKind::Digit ||
                                   meaning.kind == CodeKind::Sign || meaning.kind == CodeKind::Blank;
            if (printable && meaning.text.size() == 1 && meaning.text[0] == c)
                return Placed{code, shift};
        }
        if (!hasShifts(alphabet))
            break;
    }
    return std::nullopt;
}

// The code of a control, which the telegraph alphabets have in both shifts.
[[nodiscard]] std::uint8_t codeOf(Alphabet alphabet, CodeKind kind) noexcept
{
    // The last code is returned without being tested, so 31 is the answer for LTRS and also for a
    // kind the alphabet lacks. Callers must ask only for kinds it has.
    std::uint8_t code = 0;
    while (code + 1U < SymbolCount && meaningOf(alphabet, Shift::Letters, code).kind != kind)
        ++code;
    return code;
}

} // namespace

void AlphabetDecoder::take(std::uint8_t code, std::string &text)
{
    const CodeMeaning meaning = meaningOf(alphabet_, shift_, code);
    switch (meaning.kind) {
    // Shift codes return early and leave the CR flag as it was, so CR, LTRS, LF still makes one
    // line break.
    case CodeKind::LettersShift: shift_ = Shift::Letters; return;
    case CodeKind::FiguresShift: shift_ = Shift::Figures; return;
    case CodeKind::NoSymbol: ++withoutSymbol_; break;
    // A telegraph ends a line with CR and LF, sometimes with a second CR or
    // with one of them alone: each makes one line break, a CR's LF none.
    case CodeKind::CarriageReturn:
        // CR CR LF writes one break, at the first CR. The LF clears the flag, so a further LF
        // writes another.
        if (!afterCarriageReturn_)
            text += '\n';
        afterCarriageReturn_ = true;
        return;
    case CodeKind::LineFeed:
        if (!afterCarriageReturn_)
            text += '\n';
        afterCarriageReturn_ = false;
        return;
    default: text += meaning.text; break;
    }
    afterCarriageReturn_ = false;
}

void AlphabetDecoder::take(std::span<const std::uint8_t> codes, std::string &text)
{
    for (const std::uint8_t code : codes)
        take(code, text);
}

void appendInAlphabet(AlphabetDecoder &decoder, std::string_view qexSymbols, std::string &text)
{
    if (decoder.alphabet() == Alphabet::Qex) {
        text += qexSymbols;
        return;
    }
    // The cast keeps a negative char from indexing before the table.
    for (const char symbol : qexSymbols)
        decoder.take(CodeValueOfByte[static_cast<unsigned char>(symbol)], text);
}

std::string decodeInAlphabet(Alphabet alphabet, std::span<const std::uint8_t> codes)
{
    AlphabetDecoder decoder(alphabet);
    std::string text;
    decoder.take(codes, text);
    return text;
}

void AlphabetEncoder::shiftTo(Shift shift, std::vector<std::uint8_t> &codeValues)
{
    // Before the first code shift_ is empty and equals neither shift, so the first call always
    // writes a shift code.
    if (shift_ == shift)
        return;
    codeValues.push_back(
        codeOf(alphabet_, shift == Shift::Letters ? CodeKind::LettersShift : CodeKind::FiguresShift));
    shift_ = shift;
}

std::optional<EncodingFault> AlphabetEncoder::encodeCharacter(char32_t c, std::vector<std::uint8_t> &codeValues)
{
    // Cleared before the test, so only the very first character can be dropped as a byte order
    // mark; it takes up no column.
    const bool first = atStart_;
    atStart_ = false;
    if (first && c == ByteOrderMark)
        return std::nullopt;
    // Built before the position advances, so a fault names the character itself and not the one
    // after it.
    const EncodingFault fault{EncodingFault::Kind::NotEncodable, c, line_, column_};
    if (c == U'\n') {
        ++line_;
        column_ = 1;
    } else {
        ++column_;
    }
    if (const auto spelled = spelledOut(c)) {
        for (const char letter : *spelled)
            (void)encodeAscii(letter, codeValues); // a letter every alphabet writes
        return std::nullopt;
    }
    // The range test comes first because the cast to char would fold larger characters onto
    // unrelated ones.
    if (c >= 0x80 || !encodeAscii(static_cast<char>(c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c), codeValues))
        return fault;
    return std::nullopt;
}

// True means accepted, not that a code was written: a CR, or a blank in Bacon's code, adds none.
bool AlphabetEncoder::encodeAscii(char c, std::vector<std::uint8_t> &codeValues)
{
    if (hasShifts(alphabet_)) {
        // Ahead of every other case, so ITA2 text "5" becomes 31, 27, 1: LTRS, FIGS, then the
        // digit.
        if (!shift_)
            shiftTo(Shift::Letters, codeValues);
        if (c == '\r')
            return true; // the line break is written at its LF
        if (c == '\n') {
            codeValues.push_back(codeOf(alphabet_, CodeKind::CarriageReturn));
            codeValues.push_back(codeOf(alphabet_, CodeKind::LineFeed));
            return true;
        }
        const auto placed = placeOf(alphabet_, c == '\t' ? ' ' : c);
        if (!placed)
            return false;
        // A blank reads the same in both shifts.
        if (meaningOf(alphabet_, Shift::Letters, placed->code).kind != CodeKind::Blank)
            shiftTo(placed->shift, codeValues);
        codeValues.push_back(placed->code);
        return true;
    }
    // Must precede the look-up below, which dereferences its result unchecked: Bacon's letters
    // hold no J or V.
    if (alphabet_ == Alphabet::Bacon24 && (c == 'J' || c == 'V'))
        c = c == 'J' ? 'I' : 'U';
    if (c >= 'A' && c <= 'Z') {
        codeValues.push_back(placeOf(alphabet_, c)->code);
        return true;
    }
    // Blanks, line breaks, digits and punctuation have no code here; other
    // control characters are no text at all.
    return c >= 0x20 || c == '\n' || c == '\r' || c == '\t';
}

std::optional<EncodingFault> AlphabetEncoder::feed(std::string_view utf8, std::vector<std::uint8_t> &codeValues)
{
    if (alphabet_ == Alphabet::Qex)
        return qexEncoder_.feed(utf8, codeValues);
    for (const char byte : utf8) {
        switch (utf8_.take(static_cast<unsigned char>(byte))) {
        case Utf8Decoder::Step::Incomplete: break;
        // Line and column advance only on complete characters, so this is where the broken one
        // began. Codes of the text before it stay in codeValues.
        case Utf8Decoder::Step::Invalid: return EncodingFault{EncodingFault::Kind::InvalidUtf8, 0, line_, column_};
        case Utf8Decoder::Step::Complete:
            if (auto fault = encodeCharacter(utf8_.character(), codeValues))
                return fault;
            break;
        }
    }
    return std::nullopt;
}

std::optional<EncodingFault> AlphabetEncoder::finish() const
{
    if (alphabet_ == Alphabet::Qex)
        return qexEncoder_.finish();
    // Input that ends inside a multi-byte character shows up only here, since feed treats it as
    // waiting for more.
    if (utf8_.insideCharacter())
        return EncodingFault{EncodingFault::Kind::InvalidUtf8, 0, line_, column_};
    return std::nullopt;
}

std::vector<std::uint8_t> encodeInAlphabet(Alphabet alphabet, std::string_view utf8)
{
    AlphabetEncoder encoder(alphabet);
    std::vector<std::uint8_t> codes;
    auto fault = encoder.feed(utf8, codes);
    if (!fault)
        fault = encoder.finish();
    if (fault) {
        throw std::invalid_argument("text not encodable in " + std::string(nameOf(alphabet)) + " at line " +
                                    std::to_string(fault->line) + ", column " + std::to_string(fault->column));
    }
    return codes;
}

} // namespace qex
