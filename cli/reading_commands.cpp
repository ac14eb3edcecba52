// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "cli/reading_commands.h"

#include "cli/io.h"
#include "cli/spill_buffer.h"

#include "reading/best_reading.h"
#include "reading/repair.h"
#include "reading/scan.h"
#include "rules/text_encoder.h"
#include "rules/utf8.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>

namespace qex::cli {
namespace {

// Repair cleans its input in slices this long, so the places of the digits
// not yet settled stay few.
constexpr std::size_t RepairSlice = std::size_t{1} << 16U;

[[nodiscard]] std::string yesNo(bool value)
{
    return value ? "ja" : "nein";
}

[[nodiscard]] std::string scoreText(double score)
{
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.3f", score);
    return text.data();
}

[[nodiscard]] std::string scanTable(const std::vector<ReadingScore> &ranking)
{
    std::string out = "Rang  Versatz  invertiert  rückwärts  Bewertung  Text\n";
    for (std::size_t rank = 0; rank < ranking.size(); ++rank) {
        const ReadingScore &s = ranking[rank];
        std::array<char, 96> line{};
        std::snprintf(line.data(), line.size(), "%4zu  %7u  %-10s  %-9s  %9s  ", rank + 1, s.reading.offset,
                      yesNo(s.reading.inverted).c_str(), yesNo(s.reading.reversed).c_str(), scoreText(s.score).c_str());
        out += line.data();
        out += s.text;
        out += '\n';
    }
    return out;
}

[[nodiscard]] std::string scanJson(const std::vector<ReadingScore> &ranking)
{
    std::string out = "[\n";
    for (std::size_t i = 0; i < ranking.size(); ++i) {
        const ReadingScore &s = ranking[i];
        out += "  {\"offset\": " + std::to_string(s.reading.offset) +
               ", \"inverted\": " + (s.reading.inverted ? "true" : "false") +
               ", \"reversed\": " + (s.reading.reversed ? "true" : "false") + ", \"score\": " + scoreText(s.score) +
               ", \"text\": " + jsonString(s.text) + "}" + (i + 1 < ranking.size() ? ",\n" : "\n");
    }
    return out + "]\n";
}

// Where a digit stood in the input.
struct Place {
    std::size_t input;
    std::uint64_t line;   // 1-based
    std::uint64_t column; // 1-based, in characters
};

// Cleans the input and remembers the place of every digit not yet settled.
class PlacedDigits {
public:
    void clean(std::size_t input, std::string_view raw, std::string &digits)
    {
        if (input != input_) {
            input_ = input;
            line_ = 1;
            column_ = 1;
        }
        for (const char c : raw) {
            if (isBitDigit(static_cast<unsigned char>(c))) {
                digits.push_back(c);
                places_.push_back({input_, line_, column_});
            }
            if (c == '\n') {
                ++line_;
                column_ = 1;
            } else if (beginsCharacter(c)) {
                ++column_;
            }
        }
        end_ = {input_, line_, column_};
    }

    // The place of digit `index`; the stream's end for one past the last.
    [[nodiscard]] Place at(std::uint64_t index) const
    {
        return index - first_ < places_.size() ? places_[index - first_] : end_;
    }

    void forgetBefore(std::uint64_t index)
    {
        while (first_ < index && !places_.empty()) {
            places_.pop_front();
            ++first_;
        }
    }

private:
    std::deque<Place> places_;
    std::uint64_t first_ = 0; // index of places_.front()
    std::size_t input_ = static_cast<std::size_t>(-1);
    std::uint64_t line_ = 1;
    std::uint64_t column_ = 1;
    Place end_{0, 1, 1};
};

[[nodiscard]] std::string describeRepair(const Repair &repair, const Place &place, const Inputs &inputs)
{
    const std::size_t count = repair.digits.size();
    return "Ziffer " + std::to_string(repair.position) + " (" + std::string(inputs.name(place.input)) + ", Zeile " +
           std::to_string(place.line) + ", Spalte " + std::to_string(place.column) +
           "): " + (count == 1 ? "eine Ziffer " : std::to_string(count) + " Ziffern ") + "„" + repair.digits + "“ " +
           (repair.action == Repair::Action::Inserted ? "eingefügt" : "entfernt");
}

[[nodiscard]] std::string repairJson(const Repair &repair)
{
    return std::string("{\"position\": ") + std::to_string(repair.position) + ", \"action\": \"" +
           (repair.action == Repair::Action::Inserted ? "inserted" : "removed") + "\", \"digits\": \"" + repair.digits +
           "\"}";
}

// Lays out digits as the group-line writer does; the digits a reading skips
// before its first group stand alone on the first line.
class DigitLines {
public:
    explicit DigitLines(unsigned skipped)
        : skipped_(skipped)
    {
    }

    void append(std::string_view digits, std::string &out)
    {
        for (const char digit : digits) {
            if (skipped_ > 0) {
                out += digit;
                if (--skipped_ == 0)
                    out += '\n';
                continue;
            }
            group_ += digit;
            if (group_.size() == GroupLength) {
                writer_.appendGroup(group_, out);
                group_.clear();
            }
        }
    }

    void finish(std::string &out)
    {
        if (skipped_ > 0)
            out += '\n';
        if (!group_.empty())
            writer_.appendGroup(group_, out);
        writer_.finish(out);
    }

private:
    unsigned skipped_;
    std::string group_;
    GroupLineWriter writer_;
};

} // namespace

void scan(const Invocation &invocation, Streams streams)
{
    Inputs inputs(invocation.files, streams.input);
    ReadingFinder finder;
    inputs.forEachBlock([&](std::size_t, std::string_view block) { finder.cleanAndFeed(block); });
    const ReadingVerdict verdict = finder.verdict();
    Output output(streams.output);
    output.pending() =
        invocation.report == ReportFormat::Json ? scanJson(verdict.ranking) : scanTable(verdict.ranking);
    output.flush();
    if (!verdict.starting)
        reportError(streams.error, "keine der 20 Lesarten sieht nach Text aus");
}

void repair(const Invocation &invocation, Streams streams)
{
    Inputs inputs(invocation.files, streams.input);
    Output output(streams.output);
    const bool json = invocation.report == ReportFormat::Json;
    Repairer repairer(invocation.reading);
    ReadingDecoder decoder(invocation.reading);
    DigitLines lines(invocation.reading.offset);
    PlacedDigits placed;
    SpillBuffer heldRepairs(SpillLimit, temporaryFolder());
    std::size_t repairCount = 0;
    std::vector<std::uint8_t> repairText;

    if (json)
        output.pending() += "{\"text\": \"";
    RepairedPiece piece;
    const auto takePiece = [&] {
        for (const Repair &r : piece.repairs) {
            reportError(streams.error, describeRepair(r, placed.at(r.position), inputs));
            if (json) {
                const std::string item = (repairCount > 0 ? ",\n    " : "\n    ") + repairJson(r);
                repairText.assign(item.begin(), item.end());
                heldRepairs.take(repairText);
            }
            ++repairCount;
        }
        if (invocation.bits)
            lines.append(piece.digits, output.pending());
        else
            decoder.feed(piece.digits, output.pending()); // symbols of the alphabet need no JSON escapes
        placed.forgetBefore(repairer.settledDigits());
        piece.digits.clear();
        piece.repairs.clear();
        output.writeIfFull();
    };

    std::string digits;
    inputs.forEachBlock([&](std::size_t input, std::string_view block) {
        for (std::size_t at = 0; at < block.size(); at += RepairSlice) {
            digits.clear();
            placed.clean(input, block.substr(at, RepairSlice), digits);
            repairer.feed(digits, piece);
            takePiece();
        }
    });
    repairer.finish(piece);
    takePiece();

    if (invocation.bits) {
        lines.finish(output.pending());
    } else if (json) {
        output.pending() += "\",\n  \"repairs\": [";
        heldRepairs.replay([&](std::span<const std::uint8_t> bytes) {
            output.pending().append(bytes.begin(), bytes.end());
            output.writeIfFull();
        });
        output.pending() += repairCount > 0 ? "\n  ]}\n" : "]}\n";
    } else {
        output.pending() += '\n';
    }
    output.flush();
    if (!invocation.bits)
        reportLeftOver(decoder.pendingDigits(), streams.error);
}

} // namespace qex::cli
