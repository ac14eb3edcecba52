// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// How well scan and repair do on held-out German text: the text comes one
// saying a line, already in the 32-symbol alphabet (see bench/reading-quality,
// which makes it from fortunes-de, a package the model never saw). Every
// random choice comes from fixed seeds, so a run repeats exactly.
//
//   reading_quality TEXTFILE [REPAIR_TEXTS]
//
// Scan: pieces of 24 to 1000 symbols, each written under one of the 20
// readings at random (stray digits before the first group, inverted,
// groups reversed), and as many streams of random digits. Repair: texts of
// 3000 symbols with faults at three densities; similarity is one less the
// edit distance over the length.
#include "testing/held_out_texts.h"
#include "reading/reading.h"
#include "reading/repair.h"
#include "reading/scan.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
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

void scanQuality(const std::string &text)
{
    std::printf("Scan: 2000 streams a length, each in a random reading\n");
    std::mt19937_64 random(12);
    const auto readings = allReadings();
    for (const std::size_t length : {24UL, 32UL, 48UL, 100UL, 1000UL}) {
        constexpr int Streams = 2000;
        int first = 0;
        int seenAsText = 0;
        for (int i = 0; i < Streams; ++i) {
            const Reading reading = readings[random() % readings.size()];
            const std::string digits = writtenUnder(pieceOf(text, length, random), reading, random);
            const auto ranking = scanDigits(digits);
            first += ranking.front().reading == reading ? 1 : 0;
            seenAsText += looksLikeText(ranking.front()) ? 1 : 0;
        }
        int randomAsText = 0;
        for (int i = 0; i < Streams; ++i) {
            std::string digits;
            for (std::size_t d = 0; d < length * GroupLength; ++d)
                digits.push_back(static_cast<char>('0' + (random() & 1U)));
            randomAsText += looksLikeText(scanDigits(digits).front()) ? 1 : 0;
        }
        std::printf(
            "  %4zu symbols: rank 1 %6.2f %%, text seen as text %6.2f %%, random digits seen as text %5.2f %%\n",
            length, 100.0 * first / Streams, 100.0 * seenAsText / Streams, 100.0 * randomAsText / Streams);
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
    std::size_t position; // in the damaged digits: the first added digit, or the digit after the lost ones
};

// Loses or adds one or two digits at random places, each fault `gapLeast`
// to `gapMost` digits after the one before (the first that far from the
// start).
std::string damaged(const std::string &digits, std::size_t gapLeast, std::size_t gapMost, std::mt19937_64 &random,
                    std::vector<Fault> &faults)
{
    std::uniform_int_distribution<std::size_t> gap(gapLeast, gapMost);
    std::string out;
    std::size_t next = 0;
    std::size_t at = gap(random);
    while (at + 2 < digits.size()) {
        out.append(digits, next, at - next);
        next = at;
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

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: reading_quality TEXTFILE [REPAIR_TEXTS]\n");
        return 2;
    }
    const std::string text = runningText(argv[1]);
    const int texts = argc > 2 ? std::atoi(argv[2]) : 200;
    if (std::getenv("QEX_SKIP_SCAN") == nullptr)
        scanQuality(text);
    std::printf("Repair: %d texts of %zu symbols a row, faults of 1 or 2 digits lost or added at random\n", texts,
                RepairLength);
    std::printf(
        "  | digits between faults | faults a text | found within 25 digits | repairs a fault | text similarity |\n");
    repairQuality(text, texts, 120, 600);
    repairQuality(text, texts, 120, 1200);
    repairQuality(text, texts, 120, 2400);
    undamagedRepairs(text, 3 * texts);
    return 0;
}
