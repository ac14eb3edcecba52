// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Decoding and encoding in any of the alphabets of alphabets.h. An alphabet
// is decoding state as well as a table: the telegraph alphabets carry their
// shift from code to code, and their line ends come as CR and LF. qex's own
// alphabet goes on through the decoder and encoder written for it; these
// classes hand over to them, so every alphabet is one interface.
#pragma once

#include "rules/alphabets.h"
#include "rules/text_encoder.h"
#include "rules/utf8.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qex {

class AlphabetDecoder {
public:
    explicit AlphabetDecoder(Alphabet alphabet) noexcept
        : alphabet_(alphabet)
    {
    }

    // Appends the text of one code value (0 to 31).
    void take(std::uint8_t code, std::string &text);
    void take(std::span<const std::uint8_t> codes, std::string &text);

    // Codes met that the alphabet gives no symbol (a0's and Bacon's spare ones).
    [[nodiscard]] std::uint64_t codesWithoutSymbol() const noexcept { return withoutSymbol_; }
    [[nodiscard]] Shift shift() const noexcept { return shift_; }
    [[nodiscard]] Alphabet alphabet() const noexcept { return alphabet_; }

private:
    Alphabet alphabet_;
    Shift shift_ = Shift::Letters;
    bool afterCarriageReturn_ = false;
    std::uint64_t withoutSymbol_ = 0;
};

// Text in qex's own symbols (as the group decoder writes it) read again as the
// codes it came from, in `alphabet`: the way every reading decoder's output
// reaches another alphabet.
void appendInAlphabet(AlphabetDecoder &decoder, std::string_view qexSymbols, std::string &text);

// The text of code values in an alphabet.
[[nodiscard]] std::string decodeInAlphabet(Alphabet alphabet, std::span<const std::uint8_t> codes);

// Encodes UTF-8 text for an alphabet. qex's own works as TextEncoder does.
// The telegraph alphabets take letters (upper-cased, umlauts spelled out),
// the digits and signs of their figures, blanks, and line breaks (written
// CR LF); the stream starts with LTRS and shifts where the text needs it.
// a0 and Bacon's code take letters only (Bacon's I for J and U for V): blanks,
// line breaks, digits and ASCII punctuation are left out, as such texts are
// written. Any other character is a fault, with its line and column.
class AlphabetEncoder {
public:
    explicit AlphabetEncoder(Alphabet alphabet) noexcept
        : alphabet_(alphabet)
    {
    }

    [[nodiscard]] std::optional<EncodingFault> feed(std::string_view utf8, std::vector<std::uint8_t> &codeValues);
    [[nodiscard]] std::optional<EncodingFault> finish() const;

private:
    [[nodiscard]] std::optional<EncodingFault> encodeCharacter(char32_t c, std::vector<std::uint8_t> &codeValues);
    // An ASCII character, upper-cased: false where the alphabet cannot write it.
    [[nodiscard]] bool encodeAscii(char c, std::vector<std::uint8_t> &codeValues);
    void shiftTo(Shift shift, std::vector<std::uint8_t> &codeValues);

    Alphabet alphabet_;
    TextEncoder qexEncoder_;
    Utf8Decoder utf8_;
    std::optional<Shift> shift_; // none before the first code
    bool atStart_ = true;
    std::uint64_t line_ = 1;
    std::uint64_t column_ = 1;
};

// The code values of a text in an alphabet; throws std::invalid_argument
// where it cannot be encoded. For tests and benchmarks.
[[nodiscard]] std::vector<std::uint8_t> encodeInAlphabet(Alphabet alphabet, std::string_view utf8);

} // namespace qex
