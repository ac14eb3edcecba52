// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Cleaning and decoding of arbitrary bytes, split where the fuzzer likes,
// through every fast path, each held against a one-pass decoding written here
// that shares nothing with the library but the code table. The input's last
// 14 bytes choose the pieces; the seeds in corpus/decode end with such bytes.
#include "fuzz_support.h"

#include "rules/cleaning.h"
#include "fast/digit_chunks.h"
#include "fast/fast_path.h"
#include "rules/symbol_code_table.h"

#include <string>
#include <vector>

namespace qex::fuzz {
namespace {

// What the one-pass reference makes of an input. The kept digits stay beside the text, so that
// cleaning can be compared on its own and checkChunkDecoding can look up the digits left over.
struct Decoding {
    std::string digits;
    std::string text;
    SymbolCounts counts{};
    std::size_t pendingDigits = 0;
};

// Compares whole units, never their low byte: as UTF-16, 0x0130 is dropped although its low byte
// is that of "0".
template <typename Unit>
[[nodiscard]] std::string keptDigits(std::basic_string_view<Unit> raw)
{
    std::string digits;
    for (const Unit unit : raw) {
        if (unit == Unit{'0'} || unit == Unit{'1'})
            digits.push_back(static_cast<char>(unit));
    }
    return digits;
}

// Groups are cut from the kept digits alone, so junk between digits never shifts a boundary. A
// group that lookUpGroup does not know adds no symbol and no count, yet its five digits are used
// up.
[[nodiscard]] Decoding decodeSimply(std::string_view raw)
{
    Decoding d;
    d.digits = keptDigits(raw);
    const std::string_view digits(d.digits);
    for (std::size_t at = 0; at + GroupLength <= digits.size(); at += GroupLength) {
        if (const auto value = lookUpGroup(digits.substr(at, GroupLength))) {
            d.text.push_back(SymbolCodeTable[*value].outputSymbol);
            ++d.counts[*value];
        }
    }
    // With 12 digits the loop takes groups at 0 and 5 and stops at 10, which leaves 2 pending.
    d.pendingDigits = digits.size() % GroupLength;
    return d;
}

void requireDecodedAlike(const GroupDecoder &decoder, const std::string &text, const Decoding &expected,
                         const char *path)
{
    if (text != expected.text || decoder.counts() != expected.counts ||
        decoder.pendingDigits() != expected.pendingDigits) {
        // The message given to require() is the same for every path, so the path's name and both
        // results are printed before it.
        std::fprintf(stderr, "qex fuzz: %s: text \"%s\" (expected \"%s\"), pending %zu (%zu)\n", path, text.c_str(),
                     expected.text.c_str(), decoder.pendingDigits(), expected.pendingDigits);
        require(false, "decoding differs from the one-pass reference");
    }
}

// Little-endian pairs of bytes, so that units beyond Latin-1 whose low byte
// is "0" or "1" come up.
[[nodiscard]] std::u16string unitsOf(std::string_view raw)
{
    std::u16string units;
    // The bytes 30 01 become the unit 0x0130. An odd last byte has no partner and is left out.
    for (std::size_t i = 0; i + 1 < raw.size(); i += 2) {
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(raw[i]) |
                                              (static_cast<unsigned>(static_cast<unsigned char>(raw[i + 1])) << 8U)));
    }
    return units;
}

using MaskFunction = detail::DigitMasks (*)(const char *);

[[nodiscard]] std::vector<MaskFunction> runnableMaskFunctions()
{
    std::vector<MaskFunction> functions;
    if (detail::WordsWork)
        functions.push_back(&detail::digitMasksByWords);
#if defined(__SSE2__)
    functions.push_back(&detail::digitMasksBySse2);
#endif
    return functions;
}

// Being compiled in is not enough: the processor must also have both instruction sets, or calling
// the pext packing would stop the program with an illegal instruction.
[[nodiscard]] bool pextRuns()
{
#if defined(QEX_PEXT_PACKING)
    return __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
#else
    return false;
#endif
}

// Masks and packing of every whole chunk by each method this machine runs.
void checkChunks(std::string_view raw)
{
    // The mask functions get a bare pointer without a length, so a tail shorter than a chunk is
    // not handed to them.
    for (std::size_t at = 0; at + detail::ChunkBytes <= raw.size(); at += detail::ChunkBytes) {
        const std::string_view chunk = raw.substr(at, detail::ChunkBytes);
        std::uint32_t digits = 0;
        std::uint32_t values = 0;
        detail::PackedDigits packed{0, 0};
        for (unsigned i = 0; i < detail::ChunkBytes; ++i) {
            if (chunk[i] == '0' || chunk[i] == '1') {
                const unsigned bit = chunk[i] == '1' ? 1U : 0U;
                digits |= 1U << i;
                values |= bit << i;
                // Masks keep a digit's place in the chunk, packing closes the gaps. A chunk
                // starting "1x01" and holding no other digits gives digits 0b1101 and values
                // 0b1001, but packed bits 0b101 with count 3.
                packed.bits |= bit << packed.count++;
            }
        }
        for (const MaskFunction masksOf : runnableMaskFunctions()) {
            const detail::DigitMasks masks = masksOf(chunk.data());
            require(masks.digits == digits, "digit mask");
            // Value bits at places that hold no digit are left open to each mask function, so they
            // are masked off here. The packings below get the masks as they came, stray bits
            // included, and must ignore them.
            require((masks.values & digits) == values, "value mask");
            const detail::PackedDigits byTable = detail::packDigits(masks);
            require(byTable.bits == packed.bits && byTable.count == packed.count, "packing by table");
#if defined(QEX_PEXT_PACKING)
            if (pextRuns()) {
                const detail::PackedDigits byPext = detail::packDigitsByPext(masks);
                require(byPext.bits == packed.bits && byPext.count == packed.count, "packing by pext");
            }
#endif
        }
    }
}

// decodeChunks by each packing, from a state with up to four digits already
// waiting, against decoding those digits and the chunks' simply.
void checkChunkDecoding(std::string_view raw, std::uint8_t waiting)
{
    const unsigned waitingCount = waiting % GroupLength;
    // The count comes from the whole byte, the digits from its bits 3 and up, first digit lowest.
    // For 0xB3 (179) the count is 179 % 5 = 4, and 179 >> 3 = 0b10110 cut to four bits is 0b0110,
    // the digits "0110".
    const std::uint64_t waitingBits = (static_cast<unsigned>(waiting) >> 3U) & ((1U << waitingCount) - 1U);
    std::string waitingDigits;
    for (unsigned i = 0; i < waitingCount; ++i)
        waitingDigits.push_back(((waitingBits >> i) & 1U) != 0 ? '1' : '0');
    const std::size_t chunked = raw.size() / detail::ChunkBytes * detail::ChunkBytes;
    const Decoding expected = decodeSimply(waitingDigits + std::string(raw.substr(0, chunked)));

    std::vector<detail::Packing> packings{detail::Packing::Table};
    if (pextRuns())
        packings.push_back(detail::Packing::Pext);
    for (const detail::Packing packing : packings) {
        // Room for one symbol a group, even if every byte is a digit and four more wait: 6 bytes
        // and 4 waiting digits make 2 groups, and 6 / 5 + 1 = 2.
        std::string text(raw.size() / GroupLength + 1, '?');
        detail::ChunkDecoding state{waitingBits, waitingCount, text.data()};
        const char *stop = detail::decodeChunks(raw.data(), raw.data() + raw.size(), state, packing);
        require(stop == raw.data() + chunked, "decodeChunks stops after the last whole chunk");
        // decodeChunks writes through state.out and moves it on, so its distance from the start is
        // the length of the text; the unused filler is cut off.
        text.resize(static_cast<std::size_t>(state.out - text.data()));
        require(text == expected.text, "decodeChunks text");
        require(state.bitCount == expected.pendingDigits, "decodeChunks digits left");
        std::uint64_t leftBits = 0;
        // Relies on the check of bitCount just above: a larger count would make the start of
        // substr wrap around.
        const std::string_view left = std::string_view(expected.digits).substr(expected.digits.size() - state.bitCount);
        for (std::size_t i = 0; i < left.size(); ++i)
            leftBits |= std::uint64_t{left[i] == '1' ? 1U : 0U} << i;
        // Compares the whole word, so bits above bitCount must be zero as well.
        require(state.bits == leftBits, "decodeChunks bits left");
    }
}

} // namespace
} // namespace qex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace qex;
    using namespace qex::fuzz;

    FuzzedDataProvider provider(data, size);
    // Three bytes for each of the three piece lengths, four for the choice and one for the waiting
    // digits make the 14. The provider takes integers from the end of the input, so reordering
    // these calls would change what the existing seeds mean.
    const PieceLengths cleanPieces = consumePieceLengths(provider);
    const PieceLengths digitPieces = consumePieceLengths(provider);
    const PieceLengths feedPieces = consumePieceLengths(provider);
    const auto plainPieceChoice = provider.ConsumeIntegral<std::uint32_t>();
    const auto waitingDigits = provider.ConsumeIntegral<std::uint8_t>();
    const std::string rawText = provider.ConsumeRemainingBytesAsString();
    const std::string_view raw(rawText);

    const Decoding expected = decodeSimply(raw);

    {
        // One decoder and one text serve all pieces, so a group cut by a piece boundary has to be
        // carried over in the decoder.
        GroupDecoder decoder;
        std::string text;
        forEachPiece(raw, cleanPieces, [&](std::string_view piece, std::size_t) { fast::cleanAndFeed(decoder, piece, text); });
        requireDecodedAlike(decoder, text, expected, "cleanAndFeed");
    }
    {
        std::string digits;
        forEachPiece(raw, digitPieces,
                     [&](std::string_view piece, std::size_t) { fast::appendBitDigits(piece, digits); });
        require(digits == expected.digits, "appendBitDigits");
        GroupDecoder decoder;
        std::string text;
        // The digits are split anew, independently of the pieces they were cleaned in, so cleaning
        // and feeding are cut at different places.
        forEachPiece(std::string_view(digits), feedPieces,
                     [&](std::string_view piece, std::size_t) { decoder.feed(piece, text); });
        requireDecodedAlike(decoder, text, expected, "appendBitDigits then feed");
    }
    {
        // Groups begun by one path and finished by the other.
        GroupDecoder decoder;
        std::string text;
        forEachPiece(raw, cleanPieces, [&](std::string_view piece, std::size_t turn) {
            // One bit a piece chooses the path. The remainder keeps the shift below the 32 bits of
            // the choice, which repeats from the 33rd piece on.
            if (((plainPieceChoice >> (turn % 32)) & 1U) != 0) {
                std::string digits;
                fast::appendBitDigits(piece, digits);
                decoder.feed(digits, text);
            } else {
                fast::cleanAndFeed(decoder, piece, text);
            }
        });
        requireDecodedAlike(decoder, text, expected, "feed and cleanAndFeed in turn");
    }
    {
        const std::u16string units = unitsOf(raw);
        std::string digits;
        forEachPiece(std::u16string_view(units), digitPieces,
                     [&](std::u16string_view piece, std::size_t) { appendBitDigits(piece, digits); });
        // Pairing the bytes makes another text than raw, so expected.digits does not apply and the
        // reference is taken from the units.
        require(digits == keptDigits(std::u16string_view(units)), "appendBitDigits on UTF-16");
    }
    checkChunks(raw);
    checkChunkDecoding(raw, waitingDigits);
    return 0;
}
