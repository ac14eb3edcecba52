#include "commands.h"

#include "arguments.h"
#include "help_text.h"
#include "io.h"
#include "reading_commands.h"
#include "spill_buffer.h"
#include "tally_report.h"

#include "coding/group_decoder.h"
#include "coding/text_encoder.h"

#include <array>
#include <cstdio>

namespace qex::cli {
namespace {

constexpr std::size_t SpillLimit = 8 * BlockSize; // code values held in memory before a temporary file

// Feeds every input, in order, to one decoder: the stream is one bit stream.
// `afterBlock` may take the decoded text away.
template <typename AfterBlock>
void decodeInputs(Inputs &inputs, GroupDecoder &decoder, std::string &text, AfterBlock afterBlock)
{
    std::vector<char> buffer;
    for (std::size_t input = 0; input < inputs.count(); ++input) {
        for (std::string_view block; !(block = inputs.nextBlock(input, buffer)).empty();) {
            decoder.cleanAndFeed(block, text);
            afterBlock();
        }
    }
}

void reportLeftOver(const GroupDecoder &decoder, int errorDescriptor)
{
    const std::size_t left = decoder.pendingDigits();
    if (left == 0)
        return;
    reportError(errorDescriptor, std::to_string(left) + (left == 1 ? " Ziffer" : " Ziffern") +
                                     " nach der letzten vollständigen Fünfergruppe nicht dekodiert");
}

void decode(const Invocation &invocation, Streams streams)
{
    Inputs inputs(invocation.files, streams.input);
    Output output(streams.output);
    GroupDecoder decoder;
    decodeInputs(inputs, decoder, output.pending(), [&] { output.writeIfFull(); });
    output.pending() += '\n';
    output.flush();
    reportLeftOver(decoder, streams.error);
}

void tally(const Invocation &invocation, Streams streams)
{
    Inputs inputs(invocation.files, streams.input);
    GroupDecoder decoder;
    std::string text;
    decodeInputs(inputs, decoder, text, [&] { text.clear(); });
    Output output(streams.output);
    output.pending() = tallyReport(decoder.counts(), invocation.format);
    output.flush();
    reportLeftOver(decoder, streams.error);
}

[[nodiscard]] std::string utf8Of(char32_t c)
{
    std::string out;
    const auto unit = [](char32_t bits) { return static_cast<char>(bits); };
    if (c < 0x80) {
        out += unit(c);
    } else if (c < 0x800) {
        out += {unit(0xC0 | (c >> 6)), unit(0x80 | (c & 0x3F))};
    } else if (c < 0x10000) {
        out += {unit(0xE0 | (c >> 12)), unit(0x80 | ((c >> 6) & 0x3F)), unit(0x80 | (c & 0x3F))};
    } else {
        out += {unit(0xF0 | (c >> 18)), unit(0x80 | ((c >> 12) & 0x3F)), unit(0x80 | ((c >> 6) & 0x3F)),
                unit(0x80 | (c & 0x3F))};
    }
    return out;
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
    const std::string character = printable ? "„" + utf8Of(fault.codePoint) + "“ " : std::string();
    return where + "das Zeichen " + character + "(" + codePoint.data() + ") lässt sich nicht kodieren";
}

// Each file is a text of its own: line and column count from its start.
void encode(const Invocation &invocation, Streams streams)
{
    Inputs inputs(invocation.files, streams.input);
    SpillBuffer held(SpillLimit);
    std::vector<char> buffer;
    std::vector<std::uint8_t> values;
    for (std::size_t input = 0; input < inputs.count(); ++input) {
        TextEncoder encoder;
        for (std::string_view block; !(block = inputs.nextBlock(input, buffer)).empty();) {
            if (const auto fault = encoder.feed(block, values))
                throw Failure{NotEncodable, describeFault(*fault, inputs.name(input))};
            held.take(values);
        }
        if (const auto fault = encoder.finish())
            throw Failure{NotEncodable, describeFault(*fault, inputs.name(input))};
    }

    Output output(streams.output);
    GroupLineWriter lines;
    held.replay([&](std::span<const std::uint8_t> piece) {
        lines.append(piece, output.pending());
        output.writeIfFull();
    });
    lines.finish(output.pending());
    output.flush();
}

void write(int descriptor, std::string_view text)
{
    Output output(descriptor);
    output.pending() = text;
    output.flush();
}

} // namespace

int runQex(std::span<const std::string_view> arguments, Streams streams)
{
    auto parsed = parseArguments(arguments);
    if (const auto *error = std::get_if<UsageError>(&parsed)) {
        reportError(streams.error, error->message + " – „qex --help“ zeigt, wie es geht");
        return Trouble;
    }
    const Invocation &invocation = std::get<Invocation>(parsed);
    try {
        if (invocation.version) {
            write(streams.output, "qex " QEX_VERSION "\n");
        } else if (invocation.help) {
            write(streams.output, helpText(invocation.command));
        } else {
            switch (*invocation.command) {
            case Command::Decode:
                invocation.reading.isPlain() ? decode(invocation, streams) : decodeUnderReading(invocation, streams);
                break;
            case Command::Tally:
                invocation.reading.isPlain() ? tally(invocation, streams) : tallyUnderReading(invocation, streams);
                break;
            case Command::Encode: encode(invocation, streams); break;
            case Command::Scan: scan(invocation, streams); break;
            case Command::Repair: repair(invocation, streams); break;
            }
        }
    } catch (const Failure &failure) {
        reportError(streams.error, failure.message);
        return failure.status;
    } catch (const OutputClosed &) {
        return Success;
    }
    return Success;
}

} // namespace qex::cli
