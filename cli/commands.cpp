// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "cli/commands.h"

#include "cli/io.h"
#include "cli/spill_buffer.h"
#include "cli/tally_report.h"

#include "fast/fast_path.h"
#include "reading/reading.h"
#include "rules/alphabet_coding.h"
#include "rules/text_encoder.h"
#include "rules/utf8.h"

#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

namespace qex::cli {
namespace {

// Decodes raw blocks under the invocation's reading: the plain reading in
// one pass through the fast path, any other through ReadingDecoder. In
// another alphabet than qex's, the symbols are read again through one
// decoder for the whole stream, so that a shift holds across blocks and files.
class StreamDecoder {
public:
    explicit StreamDecoder(Reading reading, Alphabet alphabet = Alphabet::Qex)
        : underReading_(reading)
        , plain_(reading.isPlain())
        , inAlphabet_(alphabet)
    {
    }

    void feed(std::string_view block, std::string &text)
    {
        if (inAlphabet_.alphabet() == Alphabet::Qex) {
            decodeSymbols(block, text);
            return;
        }
        symbols_.clear();
        decodeSymbols(block, symbols_);
        appendInAlphabet(inAlphabet_, symbols_, text);
    }

    [[nodiscard]] const SymbolCounts &counts() const noexcept
    {
        return plain_ ? decoder_.counts() : underReading_.counts();
    }
    [[nodiscard]] std::size_t pendingDigits() const noexcept
    {
        return plain_ ? decoder_.pendingDigits() : underReading_.pendingDigits();
    }
    [[nodiscard]] const AlphabetDecoder &inAlphabet() const noexcept { return inAlphabet_; }

private:
    void decodeSymbols(std::string_view block, std::string &text)
    {
        if (plain_) {
            fast::cleanAndFeed(decoder_, block, text);
            return;
        }
        digits_.clear();
        fast::appendBitDigits(block, digits_);
        underReading_.feed(digits_, text);
    }

    GroupDecoder decoder_;
    ReadingDecoder underReading_;
    bool plain_;
    std::string digits_;
    AlphabetDecoder inAlphabet_;
    std::string symbols_; // one block's text in qex's symbols
};

// The note on standard error for groups the alphabet has no letter for.
void reportWithoutSymbol(const AlphabetDecoder &decoder, int errorDescriptor)
{
    const std::uint64_t groups = decoder.codesWithoutSymbol();
    if (groups == 0)
        return;
    reportError(errorDescriptor, std::to_string(groups) + (groups == 1 ? " Fünfergruppe" : " Fünfergruppen") +
                                     " ohne Buchstaben in " + std::string(nameOf(decoder.alphabet())) + " ausgelassen");
}

[[nodiscard]] std::string describeFault(const EncodingFault &fault, std::string_view inputName)
{
    const std::string where = std::string(inputName) + ", Zeile " + std::to_string(fault.line) + ", Spalte " +
                              std::to_string(fault.column) + ": ";
    if (fault.kind == EncodingFault::Kind::InvalidUtf8)
        return where + "kein gültiges UTF-8";
    std::array<char, 16> codePoint{};
    std::snprintf(codePoint.data(), codePoint.size(), "U+%04X", static_cast<unsigned>(fault.codePoint));
    // Control characters are named by their code point alone.
    const bool printable = fault.codePoint >= 0x20 && (fault.codePoint < 0x7F || fault.codePoint > 0x9F);
    std::string character;
    if (printable) {
        character = "„";
        appendUtf8(fault.codePoint, character);
        character += "“ ";
    }
    return where + "das Zeichen " + character + "(" + codePoint.data() + ") lässt sich nicht kodieren";
}

} // namespace

void decode(const Invocation &invocation, Streams streams)
{
    Inputs inputs(invocation.files, streams.input, Pictures::Read);
    Output output(streams.output);
    StreamDecoder decoder(invocation.reading, invocation.alphabet.value_or(Alphabet::Qex));
    try {
        // All inputs are one bit stream, through one decoder.
        inputs.forEachBlock([&](std::size_t, std::string_view block) {
            decoder.feed(block, output.pending());
            output.writeIfFull();
        });
    } catch (const Failure &) {
        // A later file that cannot be read takes nothing from the text
        // decoded before it.
        if (output.holdsText())
            output.pending() += '\n';
        output.flushBeforeFailing();
        throw;
    }
    output.pending() += '\n';
    output.flush();
    reportWithoutSymbol(decoder.inAlphabet(), streams.error);
    reportLeftOver(decoder.pendingDigits(), streams.error);
}

void tally(const Invocation &invocation, Streams streams)
{
    Inputs inputs(invocation.files, streams.input, Pictures::Read);
    StreamDecoder decoder(invocation.reading);
    std::string text;
    inputs.forEachBlock([&](std::size_t, std::string_view block) {
        decoder.feed(block, text);
        text.clear();
    });
    Output output(streams.output);
    output.pending() = tallyReport(decoder.counts(), invocation.format, invocation.alphabet.value_or(Alphabet::Qex));
    output.flush();
    reportLeftOver(decoder.pendingDigits(), streams.error);
}

// Each file is a text of its own: line and column count from its start.
void encode(const Invocation &invocation, Streams streams)
{
    Inputs inputs(invocation.files, streams.input);
    SpillBuffer held(SpillLimit, temporaryFolder(), "encode");
    std::vector<std::uint8_t> values;
    const Alphabet alphabet = invocation.alphabet.value_or(Alphabet::Qex);
    AlphabetEncoder encoder(alphabet);
    inputs.forEachBlock(
        [&](std::size_t input, std::string_view block) {
            if (const auto fault = encoder.feed(block, values))
                throw Failure{NotEncodable, describeFault(*fault, inputs.name(input))};
            held.take(values);
        },
        [&](std::size_t input) {
            if (const auto fault = encoder.finish())
                throw Failure{NotEncodable, describeFault(*fault, inputs.name(input))};
            encoder = AlphabetEncoder(alphabet);
        });

    Output output(streams.output);
    GroupLineWriter lines;
    held.replay([&](std::span<const std::uint8_t> piece) {
        lines.append(piece, output.pending());
        output.writeIfFull();
    });
    lines.finish(output.pending());
    output.flush();
}

} // namespace qex::cli
