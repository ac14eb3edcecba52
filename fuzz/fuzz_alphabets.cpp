// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Decoding and encoding in every alphabet, fed in fuzzer-chosen pieces. The
// input's first byte chooses the alphabet, the next three the pieces; the
// rest is read twice: as code values (each byte's low five bits) and as
// UTF-8 text. Whatever comes: no crash, pieces decode and encode as the
// whole does, and text that was encoded reads back the same once encoded
// again (encoding loses case and blanks in some alphabets, never more).
#include "fuzz_support.h"

#include "rules/alphabet_coding.h"

#include <string>
#include <vector>

namespace qex::fuzz {
namespace {

[[nodiscard]] std::optional<std::vector<std::uint8_t>> encodedInPieces(Alphabet alphabet, std::string_view text,
                                                                       const PieceLengths &lengths)
{
    AlphabetEncoder encoder(alphabet);
    std::vector<std::uint8_t> codes;
    bool failed = false;
    forEachPiece(text, lengths, [&](std::string_view piece, std::size_t) {
        failed = failed || encoder.feed(piece, codes).has_value();
    });
    if (failed || encoder.finish())
        return std::nullopt;
    return codes;
}

} // namespace
} // namespace qex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace qex;
    using namespace qex::fuzz;

    FuzzedDataProvider provider(data, size);
    const Alphabet alphabet = Alphabets[provider.ConsumeIntegral<std::uint8_t>() % Alphabets.size()];
    const PieceLengths pieces = consumePieceLengths(provider);
    const std::string rest = provider.ConsumeRemainingBytesAsString();

    std::vector<std::uint8_t> codes;
    for (const char byte : rest)
        codes.push_back(static_cast<std::uint8_t>(static_cast<unsigned char>(byte) % SymbolCount));
    const std::string decoded = decodeInAlphabet(alphabet, codes);
    AlphabetDecoder decoder(alphabet);
    std::string inPieces;
    forEachPiece(std::string_view(rest), pieces, [&](std::string_view piece, std::size_t) {
        for (const char byte : piece)
            decoder.take(static_cast<std::uint8_t>(static_cast<unsigned char>(byte) % SymbolCount), inPieces);
    });
    require(inPieces == decoded, "decoding in pieces differs");

    const auto whole = encodedInPieces(alphabet, rest, {0, 0, 0});
    require(whole == encodedInPieces(alphabet, rest, pieces), "encoding in pieces differs");
    if (whole) {
        const std::string text = decodeInAlphabet(alphabet, *whole);
        const auto again = encodedInPieces(alphabet, text, pieces);
        require(again.has_value(), "decoded text cannot be encoded again");
        require(decodeInAlphabet(alphabet, *again) == text, "decoded text reads otherwise once encoded again");
    }
    return 0;
}
