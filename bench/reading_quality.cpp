// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// How well scan and repair do on held-out German text: the text comes one
// saying a line, already in the 32-symbol alphabet (see bench/reading-quality,
// which makes it from fortunes-de, a package the model never saw). Every
// random choice comes from fixed seeds, so a run repeats exactly.
//
//   reading_quality TEXTFILE [REPAIR_TEXTS [TELEGRAPH_TEXTFILE]]
//
// Scan: pieces of 24 to 1000 symbols, each written under one of the 20
// readings at random (stray digits before the first group, inverted,
// groups reversed), and as many streams of random digits; then pieces
// written in each alphabet (the telegraph alphabets' from
// TELEGRAPH_TEXTFILE, the same text with its digits and signs, if given). Repair: texts of
// 3000 symbols with faults at three densities; similarity is one less the
// edit distance over the length.
#include "reading/best_reading.h"
#include "reading/reading.h"
#include "reading/repair.h"
#include "reading/scan.h"
#include "rules/alphabet_coding.h"
#include "testing/held_out_texts.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace qex;
using testing_support::writtenUnder;

std::string runningText(const char *path)
{
    std::ifstream in(path);
    std::string text;
    for (std::string line; std::getline(in, line);) {
        if (line.empty())
            continue;
        if (!text.empty())
            text += ' ';
        text += line;
    }
    return text;
}

// A piece of `length` symbols that starts at a word.
std::string pieceOf(const std::string &text, std::size_t length, std::mt19937_64 &random)
{
    for (;;) {
        std::size_t at = std::uniform_int_distribution<std::size_t>(0, text.size() - length - 1)(random);
        while (at < text.size() && text[at] != ' ')
            ++at;
        ++at;
        if (at + length <= text.size())
            return text.substr(at, length);
    }
}

// As qex scan and the window find a reading: the starting reading first.
void scanQuality(const std::string &text)
{
    std::printf("Scan: 2000 streams a length, each in a random reading\n");
    std::mt19937_64 random(12);
    const auto readings = allReadings();
    const auto verdictOf = [](std::string_view digits) {
        ReadingFinder finder;
        finder.feed(digits);
        return finder.verdict();
    };
    for (const std::size_t length : {24UL, 32UL, 48UL, 100UL, 1000UL}) {
        constexpr int Streams = 2000;
        int first = 0;
        int seenAsText = 0;
        for (int i = 0; i < Streams; ++i) {
            const Reading reading = readings[random() % readings.size()];
            const std::string digits = writtenUnder(pieceOf(text, length, random), reading, random);
            const ReadingVerdict verdict = verdictOf(digits);
            first += verdict.ranking.front().reading == reading ? 1 : 0;
            seenAsText += verdict.starting ? 1 : 0;
        }
        int randomAsText = 0;
        for (int i = 0; i < Streams; ++i) {
            std::string digits;
            for (std::size_t d = 0; d < length * GroupLength; ++d)
                digits.push_back(static_cast<char>('0' + (random() & 1U)));
            randomAsText += verdictOf(digits).starting ? 1 : 0;
        }
        std::printf(
            "  %4zu symbols: rank 1 %6.2f %%, text seen as text %6.2f %%, random digits seen as text %5.2f %%\n",
            length, 100.0 * first / Streams, 100.0 * seenAsText / Streams, 100.0 * randomAsText / Streams);
    }
}

// Streams written in each alphabet: the text's first `codes` codes in a
// random reading. Right when the first entry has the reading and its
// alphabet reads the stream as the true one does (ITA2 and its US variant
// read most text alike).
void alphabetQuality(const std::string &text, const std::string &telegraphText)
{
    std::printf("Alphabets: 1000 streams an alphabet and length, each in a random reading\n");
    std::mt19937_64 random(21);
    const auto readAs = [](const std::string &digits, Reading reading) {
        std::vector<std::uint8_t> codes;
        for (const char symbol : decodeUnder(digits, reading))
            codes.push_back(CodeValueOfByte[static_cast<unsigned char>(symbol)]);
        return decodeInAlphabet(reading.alphabet, codes);
    };
    for (const Alphabet alphabet : Alphabets) {
        for (const std::size_t length : {24UL, 60UL, 100UL, 300UL}) {
            constexpr int Streams = 1000;
            int first = 0;
            int starting = 0;
            for (int i = 0; i < Streams; ++i) {
                // The telegraph alphabets get text with its digits and signs,
                // where it is given; a piece cut inside a character is drawn again.
                const bool telegraph = hasShifts(alphabet) && !telegraphText.empty();
                std::vector<std::uint8_t> codes;
                for (bool encoded = false; !encoded;) {
                    std::string piece = pieceOf(telegraph ? telegraphText : text, 2 * length, random);
                    std::replace(piece.begin(), piece.end(), '#', ' '); // no telegraph sign
                    try {
                        codes = encodeInAlphabet(alphabet, piece);
                        encoded = true;
                    } catch (const std::invalid_argument &) {
                    }
                }
                codes.resize(std::min(codes.size(), length));
                std::string symbols;
                for (const std::uint8_t code : codes)
                    symbols += outputSymbolOf(code);
                Reading reading = allReadings(alphabet)[random() % ReadingCount];
                const std::string digits = writtenUnder(symbols, reading, random);
                const std::string truth = decodeInAlphabet(alphabet, codes);
                ReadingFinder finder;
                finder.feed(digits);
                const ReadingVerdict verdict = finder.verdict();
                const auto right = [&](Reading found) {
                    return found.offset == reading.offset && found.transform() == reading.transform() &&
                           readAs(digits, found) == truth;
                };
                first += right(verdict.ranking.front().reading) ? 1 : 0;
                starting += verdict.starting && right(*verdict.starting) ? 1 : 0;
            }
            std::printf("  %-8s %4zu codes: first entry right %6.2f %%, starting reading right %6.2f %%\n",
                        std::string(nameOf(alphabet)).c_str(), length, 100.0 * first / Streams,
                        100.0 * starting / Streams);
        }
    }
}

std::size_t editDistance(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

struct Fault {
    std::size_t position; // in the damaged digits: the first added digit, the digit after the lost ones, the one flipped
    bool flip = false;
};

// Loses or adds one or two digits at random places, or flips one (a share
// `flips` of the faults), each fault `gapLeast` to `gapMost` digits after
// the one before (the first that far from the start).
std::string damaged(const std::string &digits, std::size_t gapLeast, std::size_t gapMost, std::mt19937_64 &random,
                    std::vector<Fault> &faults, double flips = 0)
{
    std::uniform_int_distribution<std::size_t> gap(gapLeast, gapMost);
    std::string out;
    std::size_t next = 0;
    std::size_t at = gap(random);
    while (at + 2 < digits.size()) {
        out.append(digits, next, at - next);
        next = at;
        if (flips > 0 && std::uniform_real_distribution<double>(0, 1)(random) < flips) {
            faults.push_back({out.size(), true});
            out.push_back(digits[next] == '0' ? '1' : '0');
            ++next;
            at = next + gap(random);
            continue;
        }
        const unsigned kind = static_cast<unsigned>(random() % 4);
        const std::size_t count = 1 + (kind & 1U);
        faults.push_back({out.size()});
        if (kind < 2) {
            next += count; // lost
        } else {
            for (std::size_t i = 0; i < count; ++i)
                out.push_back(static_cast<char>('0' + (random() & 1U)));
        }
        at = next + gap(random);
    }
    out.append(digits, next);
    return out;
}

constexpr std::size_t RepairLength = 3000;

void repairQuality(const std::string &text, int texts, std::size_t gapLeast, std::size_t gapMost)
{
    std::mt19937_64 random(34);
    std::size_t faultCount = 0, found = 0, repairCount = 0, distance = 0;
    for (int t = 0; t < texts; ++t) {
        const std::string original = pieceOf(text, RepairLength, random);
        std::vector<Fault> faults;
        const std::string broken = damaged(writtenUnder(original, {}, random), gapLeast, gapMost, random, faults);
        const RepairResult repaired = repairDigits(broken);
        faultCount += faults.size();
        repairCount += repaired.repairs.size();
        for (const Fault &fault : faults) {
            const bool near = std::any_of(repaired.repairs.begin(), repaired.repairs.end(), [&](const Repair &r) {
                return r.position + 25 >= fault.position && r.position <= fault.position + 25;
            });
            found += near ? 1 : 0;
        }
        distance += editDistance(repaired.text, original);
    }
    std::printf("  | %4zu to %4zu | %5.1f | %6.2f %% | %5.3f | %7.3f %% |\n", gapLeast, gapMost,
                static_cast<double>(faultCount) / texts,
                100.0 * static_cast<double>(found) / static_cast<double>(faultCount),
                static_cast<double>(repairCount) / static_cast<double>(faultCount),
                100.0 * (1.0 - static_cast<double>(distance) / (static_cast<double>(RepairLength) * texts)));
}

// Faults within this many digits of a repair count as found: a lost digit's
// repair may stand a group or more off, a flip's is in the group.
[[nodiscard]] std::size_t nearEnough(const Fault &fault)
{
    return fault.flip ? 5 : 25;
}

// Texts of 2000 symbols with a fault every `gapLeast` to `gapMost` digits, a
// share `flips` of them flipped digits, the rest lost or added ones.
void flipQuality(const std::string &text, int texts, std::size_t gapLeast, std::size_t gapMost, double flips)
{
    constexpr std::size_t Length = 2000;
    std::mt19937_64 random(35);
    std::size_t faultCount = 0, found = 0, flipCount = 0, flipsFound = 0, repairCount = 0, distance = 0;
    for (int t = 0; t < texts; ++t) {
        const std::string original = pieceOf(text, Length, random);
        std::vector<Fault> faults;
        const std::string broken =
            damaged(writtenUnder(original, {}, random), gapLeast, gapMost, random, faults, flips);
        const RepairResult repaired = repairDigits(broken);
        faultCount += faults.size();
        repairCount += repaired.repairs.size();
        for (const Fault &fault : faults) {
            const bool near = std::any_of(repaired.repairs.begin(), repaired.repairs.end(), [&](const Repair &r) {
                return r.position + nearEnough(fault) >= fault.position &&
                       r.position <= fault.position + nearEnough(fault);
            });
            found += near ? 1 : 0;
            flipCount += fault.flip ? 1 : 0;
            flipsFound += fault.flip && near ? 1 : 0;
        }
        distance += editDistance(repaired.text, original);
    }
    std::printf("  | %4zu to %4zu | %3.0f %% | %5.1f | %6.2f %% | %6.2f %% | %5.3f | %7.3f %% |\n", gapLeast, gapMost,
                100 * flips, static_cast<double>(faultCount) / texts,
                100.0 * static_cast<double>(found) / static_cast<double>(faultCount),
                flipCount == 0 ? 0.0 : 100.0 * static_cast<double>(flipsFound) / static_cast<double>(flipCount),
                static_cast<double>(repairCount) / static_cast<double>(faultCount),
                100.0 * (1.0 - static_cast<double>(distance) / (static_cast<double>(Length) * texts)));
}

// The whole text as one undamaged stream: every repair is a false one.
void wholeTextRepairs(const std::string &text)
{
    const RepairResult result = repairDigits(writtenUnder(text, {}));
    const auto flips = std::count_if(result.repairs.begin(), result.repairs.end(),
                                     [](const Repair &r) { return r.action == Repair::Action::Flipped; });
    std::printf("Repair of the whole text, %zu symbols, as one undamaged stream: %zu repairs, %ld of them flips (one "
                "in %.0f symbols)\n",
                text.size(), result.repairs.size(), static_cast<long>(flips),
                flips == 0 ? 0.0 : static_cast<double>(text.size()) / static_cast<double>(flips));
}

void undamagedRepairs(const std::string &text, int texts)
{
    std::mt19937_64 random(56);
    std::size_t repairs = 0, changed = 0;
    for (int t = 0; t < texts; ++t) {
        const std::string original = pieceOf(text, RepairLength, random);
        const RepairResult result = repairDigits(writtenUnder(original, {}, random));
        repairs += result.repairs.size();
        changed += result.text == original ? 0U : 1U;
    }
    std::printf("Repair of %d undamaged texts of %zu symbols: %zu repairs, %zu texts changed\n", texts, RepairLength,
                repairs, changed);
}

// Undamaged text ending in what no text after it can confirm: a code of
// random letters, the alphabet spelled out, one letter again and again. Each
// is repaired as qex repair does without a reading and with the plain one.
void oddEndings(const std::string &text, int cases)
{
    std::mt19937_64 random(78);
    std::uniform_int_distribution<int> letter('A', 'Z');
    const auto randomCode = [&] {
        std::string code(std::uniform_int_distribution<std::size_t>(3, 11)(random), ' ');
        for (char &c : code)
            c = static_cast<char>(letter(random));
        return code;
    };
    const auto spelledAlphabet = [&] {
        std::string alphabet;
        for (char c = 'A'; c <= 'Z'; ++c)
            alphabet += std::string(alphabet.empty() ? "" : " ") + c;
        return alphabet;
    };
    const auto repeatedLetter = [&] {
        const char c = static_cast<char>(letter(random));
        const std::size_t count = std::uniform_int_distribution<std::size_t>(4, 24)(random);
        std::string run;
        const bool spaced = (random() & 1U) != 0;
        for (std::size_t i = 0; i < count; ++i)
            run += std::string(spaced && i > 0 ? " " : "") + c;
        return run;
    };
    const struct {
        const char *name;
        std::function<std::string()> ending;
    } kinds[] = {{"a code of 3 to 11 random letters", randomCode},
                 {"the alphabet spelled out", spelledAlphabet},
                 {"one letter 4 to 24 times", repeatedLetter}};
    std::printf("Repair of undamaged texts of 20 to 400 symbols with an odd ending, %d each\n", cases);
    std::printf("  | ending | texts changed, plain reading | texts changed or misread, own reading |\n");
    for (const auto &kind : kinds) {
        int changedPlain = 0;
        int changedOwn = 0;
        std::size_t repairsPlain = 0;
        std::size_t repairsOwn = 0;
        for (int i = 0; i < cases; ++i) {
            std::string original = pieceOf(text, std::uniform_int_distribution<std::size_t>(20, 400)(random), random);
            original += " " + kind.ending();
            if ((random() & 1U) != 0)
                original += '.';
            const std::string digits = writtenUnder(original, {}, random);
            const RepairResult plain = repairDigits(digits);
            changedPlain += plain.text == original ? 0 : 1;
            repairsPlain += plain.repairs.size();
            const std::optional<ReadingRepair> own = repairUnderBestReading(digits);
            // No reading that looks like text leaves the stream as it is.
            changedOwn += !own || (own->result.text == original && own->reading.isPlain()) ? 0 : 1;
            repairsOwn += own ? own->result.repairs.size() : 0;
        }
        std::printf("  | %s | %d (%zu repairs) | %d (%zu repairs) |\n", kind.name, changedPlain, repairsPlain,
                    changedOwn, repairsOwn);
    }
}

// Loses one or two digits at `at`, or adds as many there.
void loseOrAdd(std::string &digits, std::size_t at, std::mt19937_64 &random)
{
    const std::size_t count = 1 + (random() & 1U);
    if ((random() & 1U) != 0) {
        digits.erase(at, count);
    } else {
        for (std::size_t d = 0; d < count; ++d)
            digits.insert(digits.begin() + static_cast<std::ptrdiff_t>(at), static_cast<char>('0' + (random() & 1U)));
    }
}

// Undamaged text with one to four random digits after its last group, as a
// stream cut off or typed on: the repair may take them away or make a last
// symbol of them, but must leave the text before them as it is.
void trailingDigits(const std::string &text, int cases)
{
    std::mt19937_64 random(92);
    int changed = 0;
    for (int i = 0; i < cases; ++i) {
        const std::string original = pieceOf(text, std::uniform_int_distribution<std::size_t>(20, 600)(random), random);
        std::string digits = writtenUnder(original, {}, random);
        const std::size_t extra = 1 + random() % MaxOffset;
        for (std::size_t d = 0; d < extra; ++d)
            digits.push_back(static_cast<char>('0' + (random() & 1U)));
        const RepairResult repaired = repairDigits(digits);
        const bool kept =
            repaired.text.substr(0, original.size()) == original && repaired.text.size() <= original.size() + 1;
        changed += kept ? 0 : 1;
    }
    std::printf("Repair of %d undamaged texts with 1 to 4 random digits after them: %d texts changed before them\n",
                cases, changed);
}

// One fault in the last 100 digits of a text: the left-over digits show it.
void faultsNearTheEnd(const std::string &text, int cases)
{
    std::mt19937_64 random(90);
    int found = 0;
    int textRight = 0;
    std::size_t repairs = 0;
    for (int i = 0; i < cases; ++i) {
        const std::string original =
            pieceOf(text, std::uniform_int_distribution<std::size_t>(100, 600)(random), random);
        std::string digits = writtenUnder(original, {}, random);
        const std::size_t at = digits.size() - std::uniform_int_distribution<std::size_t>(3, 100)(random);
        loseOrAdd(digits, at, random);
        const RepairResult repaired = repairDigits(digits);
        repairs += repaired.repairs.size();
        found += std::any_of(repaired.repairs.begin(), repaired.repairs.end(),
                             [&](const Repair &r) { return r.position + 25 >= at && r.position <= at + 25; })
                     ? 1
                     : 0;
        textRight += editDistance(repaired.text, original) <= 2 ? 1 : 0;
    }
    std::printf("Repair of %d texts with one fault in their last 100 digits: found %.1f %%, text right but for the "
                "fault's symbol %.1f %%, %.3f repairs a fault\n",
                cases, 100.0 * found / cases, 100.0 * textRight / cases, static_cast<double>(repairs) / cases);
}

// Streams written in another reading (1 to 4 random digits before the first
// group, inverted or not, reversed or not), with two faults: repaired
// without being told the reading, as both front ends do.
void readingsWithTwoFaults(const std::string &text, int cases)
{
    std::mt19937_64 random(91);
    int readingRight = 0;
    int startRight = 0;
    int exactlyTheFaults = 0;
    for (int i = 0; i < cases; ++i) {
        const std::string original = pieceOf(text, std::uniform_int_distribution<std::size_t>(60, 400)(random), random);
        const Reading reading{static_cast<unsigned>(1 + random() % MaxOffset), (random() & 1U) != 0,
                              (random() & 1U) != 0};
        std::string digits = writtenUnder(original, reading, random);
        // Two faults, anywhere after the first group, the later first so
        // that the earlier keeps its place.
        std::vector<std::size_t> places(2);
        for (std::size_t &place : places)
            place = std::uniform_int_distribution<std::size_t>(reading.offset + GroupLength, digits.size() - 3)(random);
        std::sort(places.begin(), places.end(), std::greater<>());
        for (const std::size_t at : places) {
            loseOrAdd(digits, at, random);
        }
        const std::optional<ReadingRepair> repaired = repairUnderBestReading(digits);
        if (!repaired)
            continue;
        readingRight += repaired->reading == reading ? 1 : 0;
        const std::size_t firstFaultSymbol = (places.back() - reading.offset) / GroupLength;
        startRight += repaired->result.text.substr(0, firstFaultSymbol) == original.substr(0, firstFaultSymbol) ? 1 : 0;
        exactlyTheFaults += repaired->result.repairs.size() == 2 ? 1 : 0;
    }
    std::printf("Repair without the reading of %d streams in another reading with two faults: reading found %.1f %%, "
                "text right up to the first fault %.1f %%, exactly two repairs %.1f %%\n",
                cases, 100.0 * readingRight / cases, 100.0 * startRight / cases, 100.0 * exactlyTheFaults / cases);
}

// Streams in another reading with a flipped digit every 50 to 100 digits:
// the flips must not hide the reading the stream is written in.
void readingsWithManyFlips(const std::string &text, int cases)
{
    std::mt19937_64 random(92);
    int readingRight = 0;
    for (int i = 0; i < cases; ++i) {
        const std::string original = pieceOf(text, std::uniform_int_distribution<std::size_t>(60, 400)(random), random);
        const Reading reading{static_cast<unsigned>(1 + random() % MaxOffset), (random() & 1U) != 0,
                              (random() & 1U) != 0};
        std::vector<Fault> faults;
        const std::string digits = damaged(writtenUnder(original, reading, random), 50, 100, random, faults, 1.0);
        const std::optional<ReadingRepair> repaired = repairUnderBestReading(digits);
        readingRight += repaired && repaired->reading == reading ? 1 : 0;
    }
    std::printf("Repair without the reading of %d streams in another reading with a flip every 50 to 100 digits: "
                "reading found %.1f %%\n",
                cases, 100.0 * readingRight / cases);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: reading_quality TEXTFILE [REPAIR_TEXTS [TELEGRAPH_TEXTFILE]]\n");
        return 2;
    }
    const std::string text = runningText(argv[1]);
    const int texts = argc > 2 ? std::atoi(argv[2]) : 200;
    if (std::getenv("QEX_SKIP_SCAN") == nullptr) {
        scanQuality(text);
        alphabetQuality(text, argc > 3 ? runningText(argv[3]) : std::string());
    }
    std::printf("Repair: %d texts of %zu symbols a row, faults of 1 or 2 digits lost or added at random\n", texts,
                RepairLength);
    std::printf(
        "  | digits between faults | faults a text | found within 25 digits | repairs a fault | text similarity |\n");
    repairQuality(text, texts, 120, 600);
    repairQuality(text, texts, 120, 1200);
    repairQuality(text, texts, 120, 2400);
    undamagedRepairs(text, 3 * texts);
    std::printf("Repair with flipped digits: %d texts of 2000 symbols a row\n", texts);
    std::printf("  | digits between faults | flips | faults a text | found | flips found within 5 digits | repairs "
                "a fault | text similarity |\n");
    flipQuality(text, texts, 150, 450, 1.0);
    flipQuality(text, texts, 150, 450, 0.5);
    flipQuality(text, texts, 50, 100, 1.0);
    wholeTextRepairs(text);
    oddEndings(text, texts);
    trailingDigits(text, texts);
    faultsNearTheEnd(text, texts);
    readingsWithTwoFaults(text, texts);
    readingsWithManyFlips(text, texts);
    return 0;
}
