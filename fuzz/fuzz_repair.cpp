// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// Repair of arbitrary bytes, cleaned and fed in pieces the fuzzer chooses,
// under a reading it chooses, once with flips of misread digits and once
// without (then none may be reported). The reported repairs applied to the
// cleaned digits must give the repaired digits, those must decode to the
// text, and feeding in pieces must decide as feeding the whole does. In the
// other mode the input picks a stretch of the held-out test texts, written
// without a fault: it must come back unchanged. The input's last bytes
// choose; the seeds in corpus/repair end with such bytes.
#include "fuzz_support.h"

#include "rules/cleaning.h"
#include "testing/held_out_texts.h"
#include "reading/repair.h"

#include <algorithm>
#include <string>
#include <vector>

namespace qex::fuzz {
namespace {

[[nodiscard]] Reading readingOf(std::uint8_t choice)
{
    return {static_cast<unsigned>(choice % (MaxOffset + 1)), (choice & 0x08U) != 0, (choice & 0x10U) != 0};
}

void requireWellFormed(const std::vector<Repair> &repairs, std::string_view digits)
{
    std::uint64_t after = 0;
    for (const Repair &r : repairs) {
        require(r.position >= after && r.position <= digits.size(), "repairs in order, inside the digits");
        require(r.digits.find_first_not_of("01") == std::string::npos, "repairs hold digits only");
        if (r.action == Repair::Action::Flipped) {
            require(r.digits.size() == 1 && r.position < digits.size(), "a flip puts one digit of the input right");
            require(r.digits[0] != digits[r.position], "a flip changes the digit it puts right");
        } else {
            require(!r.digits.empty() && r.digits.size() <= 2, "one or two digits a repair");
        }
        after = r.position + digitsReplaced(r);
        require(after <= digits.size(), "removed digits are digits of the input");
    }
}

void checkRepairOf(std::string_view raw, Reading reading, const PieceLengths &pieces, RepairOptions options)
{
    std::string digits;
    appendBitDigits(raw, digits);
    const RepairResult whole = repairDigits(digits, reading, options);
    requireWellFormed(whole.repairs, digits);
    require(appliedRepairs(digits, whole.repairs) == whole.digits, "repairs applied give the repaired digits");
    require(decodeUnder(whole.digits, reading) == whole.text, "repaired digits decode to the text");
    if (!options.flips)
        require(std::none_of(whole.repairs.begin(), whole.repairs.end(),
                             [](const Repair &r) { return r.action == Repair::Action::Flipped; }),
                "no flips where none are asked for");

    Repairer repairer(reading, options);
    RepairedPiece out;
    std::string pieceDigits;
    forEachPiece(raw, pieces, [&](std::string_view piece, std::size_t) {
        pieceDigits.clear();
        appendBitDigits(piece, pieceDigits);
        repairer.feed(pieceDigits, out);
    });
    repairer.finish(out);
    require(out.digits == whole.digits && out.repairs == whole.repairs, "pieces decide as the whole does");
}

void checkHeldOutComesBack(std::uint16_t start, std::uint16_t length, Reading reading, std::uint8_t which)
{
    const std::string_view text = (which & 1U) != 0 ? testing_support::EnglishText : testing_support::GermanText;
    const std::string_view stretch = text.substr(start % text.size(), length);
    const std::string digits = testing_support::writtenUnder(stretch, reading, which);
    const RepairResult result = repairDigits(digits, reading);
    if (!result.repairs.empty())
        std::fprintf(stderr, "qex fuzz: \"%.*s\" got %zu repairs\n", static_cast<int>(stretch.size()), stretch.data(),
                     result.repairs.size());
    require(result.repairs.empty() && result.digits == digits, "a held-out text without faults comes back unchanged");
}

} // namespace
} // namespace qex::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace qex;
    using namespace qex::fuzz;

    FuzzedDataProvider provider(data, size);
    const PieceLengths pieces = consumePieceLengths(provider);
    const auto mode = provider.ConsumeIntegral<std::uint8_t>();
    const Reading reading = readingOf(mode);
    if ((mode & 0x20U) != 0) {
        const auto start = provider.ConsumeIntegral<std::uint16_t>();
        const auto length = provider.ConsumeIntegral<std::uint16_t>();
        checkHeldOutComesBack(start, length, reading, static_cast<std::uint8_t>(mode >> 6U));
        return 0;
    }
    const std::string raw = provider.ConsumeRemainingBytesAsString();
    checkRepairOf(raw, reading, pieces, {});
    checkRepairOf(raw, reading, pieces, {.flips = false});
    return 0;
}
