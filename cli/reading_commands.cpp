// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
#include "cli/reading_commands.h"

#include "cli/io.h"
#include "cli/spill_buffer.h"

#include "reading/best_reading.h"
#include "reading/repair.h"
#include "reading/scan.h"
#include "rules/alphabet_coding.h"
#include "rules/text_encoder.h"
#include "rules/utf8.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <functional>
#include <optional>
#include <span>

namespace qex::cli {
namespace {

// Repair cleans its input in slices this long, so the places of the digits
// not yet settled stay few.
constexpr std::size_t RepairSlice = std::size_t{1} << 16U;
// Input held at most before the reading is decided from what has come: a
// stream whose first 64 MiB hold no text is taken for none.
constexpr std::uint64_t MostHeldBeforeReading = std::uint64_t{64} * BlockSize;
// Of that, this much in memory, the rest in a temporary file: the start
// tells the reading after a few kilobytes as a rule.
constexpr std::size_t HeldInMemory = BlockSize;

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
    std::string out = "Rang  Alphabet  Versatz  invertiert  rückwärts  Bewertung  Text\n";
    for (std::size_t rank = 0; rank < ranking.size(); ++rank) {
        const ReadingScore &s = ranking[rank];
        std::array<char, 112> line{};
        std::snprintf(line.data(), line.size(), "%4zu  %-8s  %7u  %-10s  %-9s  %9s  ", rank + 1,
                      std::string(nameOf(s.reading.alphabet)).c_str(), s.reading.offset,
                      yesNo(s.reading.inverted).c_str(), yesNo(s.reading.reversed).c_str(), scoreText(s.score).c_str());
        out += line.data();
        // A telegraph's line break would break the table's row.
        for (const char c : s.text)
            out += c == '\n' ? std::string_view("↵") : std::string_view(&c, 1);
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
               ", \"reversed\": " + (s.reading.reversed ? "true" : "false") + ", \"alphabet\": \"" +
               std::string(nameOf(s.reading.alphabet)) + "\", \"score\": " + scoreText(s.score) +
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

    // One past the last digit cleaned.
    [[nodiscard]] std::uint64_t end() const noexcept { return first_ + places_.size(); }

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

// What a repair did, as its line on standard error ends: for a flip, the
// digit as it was read, then the one put right.
[[nodiscard]] std::string repairDone(const Repair &repair)
{
    const std::size_t count = repair.digits.size();
    const std::string digits =
        (count == 1 ? "eine Ziffer " : std::to_string(count) + " Ziffern ") + "„" + repair.digits + "“ ";
    switch (repair.action) {
    case Repair::Action::Inserted: return digits + "eingefügt";
    case Repair::Action::Removed: return digits + "entfernt";
    case Repair::Action::Flipped:
        return "„" + std::string(repair.digits == "1" ? "0" : "1") + "“ statt „" + repair.digits + "“ gelesen";
    }
    return {};
}

[[nodiscard]] std::string describeRepair(const Repair &repair, const Place &place, const Inputs &inputs)
{
    return "Ziffer " + std::to_string(repair.position) + " (" + std::string(inputs.name(place.input)) + ", Zeile " +
           std::to_string(place.line) + ", Spalte " + std::to_string(place.column) + "): " + repairDone(repair);
}

[[nodiscard]] std::string_view actionName(Repair::Action action)
{
    switch (action) {
    case Repair::Action::Inserted: return "inserted";
    case Repair::Action::Removed: return "removed";
    case Repair::Action::Flipped: return "flipped";
    }
    return {};
}

[[nodiscard]] std::string repairJson(const Repair &repair)
{
    return "{\"position\": " + std::to_string(repair.position) + ", \"action\": \"" +
           std::string(actionName(repair.action)) + "\", \"digits\": \"" + repair.digits + "\"}";
}

// Lays out repaired digits as the group-line writer does, in the reading the
// window and decode read without being told one: the digits a reading skips
// dropped, 0 and 1 swapped back, each group turned round.
class PlainDigitLines {
public:
    explicit PlainDigitLines(Reading reading)
        : plain_(reading)
    {
    }

    void append(std::string_view digits, std::string &out)
    {
        plainDigits_.clear();
        plain_.feed(digits, plainDigits_);
        appendGroups(out);
    }

    void finish(std::string &out)
    {
        plainDigits_.clear();
        plain_.finish(plainDigits_);
        appendGroups(out);
        if (!group_.empty())
            writer_.appendGroup(group_, out);
        writer_.finish(out);
    }

private:
    void appendGroups(std::string &out)
    {
        for (const char digit : plainDigits_) {
            group_ += digit;
            if (group_.size() == GroupLength) {
                writer_.appendGroup(group_, out);
                group_.clear();
            }
        }
    }

    PlainDigits plain_;
    std::string plainDigits_;
    std::string group_;
    GroupLineWriter writer_;
};

[[nodiscard]] std::span<const std::uint8_t> bytesOf(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t *>(text.data()), text.size()};
}

// The input read before the reading is known, to be read again under it:
// its bytes, and which input each block came from.
class HeldInput {
public:
    HeldInput()
        : bytes_(HeldInMemory, temporaryFolder(), "repair")
    {
    }

    [[nodiscard]] std::uint64_t size() const noexcept { return size_; }

    void take(std::size_t input, std::string_view block)
    {
        bytes_.take(bytesOf(block));
        blocks_.emplace_back(input, block.size());
        size_ += block.size();
    }

    void replay(const std::function<void(std::size_t, std::string_view)> &consume)
    {
        std::size_t block = 0;
        std::size_t leftInBlock = blocks_.empty() ? 0 : blocks_[0].second;
        bytes_.replay([&](std::span<const std::uint8_t> piece) {
            std::string_view bytes(reinterpret_cast<const char *>(piece.data()), piece.size());
            while (!bytes.empty()) {
                while (leftInBlock == 0)
                    leftInBlock = blocks_[++block].second;
                const std::size_t part = std::min(leftInBlock, bytes.size());
                consume(blocks_[block].first, bytes.substr(0, part));
                bytes.remove_prefix(part);
                leftInBlock -= part;
            }
        });
    }

private:
    SpillBuffer bytes_;
    std::vector<std::pair<std::size_t, std::size_t>> blocks_; // input, bytes
    std::uint64_t size_ = 0;
};

[[nodiscard]] std::string describedReading(Reading reading)
{
    const std::string alphabet =
        reading.alphabet == Alphabet::Qex ? "" : "Alphabet " + std::string(nameOf(reading.alphabet)) + ", ";
    return alphabet + "Versatz " + std::to_string(reading.offset) + ", " +
           (reading.inverted ? "invertiert" : "nicht invertiert") + ", Gruppen " +
           (reading.reversed ? "umgekehrt" : "nicht umgekehrt");
}

// The repair of the inputs under one reading, written as it is settled: the
// text, JSON or digits on standard output, one line a repair on standard
// error. Those lines are as much the command's output as the text: where
// one cannot be written, the command ends with Trouble after the text.
class StreamRepair {
public:
    // `repairing` false: the digits are written as they came, as for a
    // stream that reads as no text.
    // `confidence`: how sure a reader was of each cleaned digit, kept alive by
    // the caller.
    StreamRepair(const Invocation &invocation, Reading reading, bool repairing, Streams streams, const Inputs &inputs,
                 std::span<const float> confidence)
        : inputs_(inputs)
        , streams_(streams)
        , json_(invocation.report == ReportFormat::Json)
        , bits_(invocation.bits)
        , output_(streams.output)
        , repairing_(repairing)
        , repairer_(reading,
                    {.readsTheStart = !invocation.readingGiven, .flips = invocation.flips, .confidence = confidence})
        , decoder_(reading)
        , alphabet_(reading.alphabet)
        , lines_(reading)
        , heldRepairs_(SpillLimit, temporaryFolder(), "repair")
    {
        if (json_ && !bits_)
            output_.pending() += "{\"text\": \"";
    }

    void report(std::string_view line) { reportsLost_ |= !writeReport(streams_.error, line); }

    // Raw bytes of input `input`.
    void take(std::size_t input, std::string_view bytes)
    {
        for (std::size_t at = 0; at < bytes.size(); at += RepairSlice) {
            digits_.clear();
            placed_.clean(input, bytes.substr(at, RepairSlice), digits_);
            if (repairing_)
                repairer_.feed(digits_, piece_);
            else
                piece_.digits += digits_;
            takePiece();
        }
    }

    void finish()
    {
        if (repairing_)
            repairer_.finish(piece_);
        takePiece();
        if (bits_) {
            lines_.finish(output_.pending());
        } else if (json_) {
            output_.pending() += "\",\n  \"repairs\": [";
            heldRepairs_.replay([&](std::span<const std::uint8_t> bytes) {
                output_.pending().append(bytes.begin(), bytes.end());
                output_.writeIfFull();
            });
            output_.pending() += repairCount_ > 0 ? "\n  ]}\n" : "]}\n";
        } else {
            output_.pending() += '\n';
        }
        output_.flush();
        if (!bits_)
            reportLeftOver(decoder_.pendingDigits(), streams_.error);
        if (reportsLost_)
            throw Failure{Trouble, "die Meldungen über die Reparaturen ließen sich nicht schreiben"};
    }

private:
    void takePiece()
    {
        for (const Repair &r : piece_.repairs) {
            report(describeRepair(r, placed_.at(r.position), inputs_));
            if (json_) {
                heldRepairs_.take(bytesOf((repairCount_ > 0 ? ",\n    " : "\n    ") + repairJson(r)));
            }
            ++repairCount_;
        }
        if (bits_)
            lines_.append(piece_.digits, output_.pending());
        else
            writeText();
        placed_.forgetBefore(repairing_ ? repairer_.settledDigits() : placed_.end());
        piece_.digits.clear();
        piece_.repairs.clear();
        output_.writeIfFull();
    }

    // qex's own symbols need no JSON escapes; another alphabet's text may.
    void writeText()
    {
        if (alphabet_.alphabet() == Alphabet::Qex) {
            decoder_.feed(piece_.digits, output_.pending());
            return;
        }
        symbols_.clear();
        decoder_.feed(piece_.digits, symbols_);
        text_.clear();
        appendInAlphabet(alphabet_, symbols_, text_);
        if (json_) {
            const std::string quoted = jsonString(text_);
            output_.pending().append(quoted, 1, quoted.size() - 2);
        } else {
            output_.pending() += text_;
        }
    }

    const Inputs &inputs_;
    Streams streams_;
    bool json_;
    bool bits_;
    Output output_;
    bool repairing_;
    Repairer repairer_;
    ReadingDecoder decoder_;
    AlphabetDecoder alphabet_;
    std::string symbols_;
    std::string text_;
    PlainDigitLines lines_;
    PlacedDigits placed_;
    SpillBuffer heldRepairs_;
    RepairedPiece piece_;
    std::string digits_;
    std::size_t repairCount_ = 0;
    bool reportsLost_ = false;
};

// The alphabets a reading is looked for in: the one named, or all.
[[nodiscard]] std::vector<Alphabet> alphabetsAsked(const Invocation &invocation)
{
    if (invocation.alphabet)
        return {*invocation.alphabet};
    return {Alphabets.begin(), Alphabets.end()};
}

// The confidences a picture's reader gave, where the input is that one
// picture alone: only then do they stand by index for the cleaned digits.
[[nodiscard]] std::span<const float> confidenceOfAPictureAlone(const Inputs &inputs)
{
    return inputs.count() == 1 ? inputs.confidence(0) : std::span<const float>();
}

} // namespace

void scan(const Invocation &invocation, Streams streams)
{
    Inputs inputs(invocation.files, streams.input, Pictures::Read);
    ReadingFinder finder(alphabetsAsked(invocation));
    inputs.forEachBlock([&](std::size_t, std::string_view block) { finder.cleanAndFeed(block); });
    const ReadingVerdict verdict = finder.verdict();
    Output output(streams.output);
    output.pending() = invocation.report == ReportFormat::Json ? scanJson(verdict.ranking) : scanTable(verdict.ranking);
    output.flush();
    if (!verdict.starting)
        reportError(streams.error, "keine der " + std::to_string(verdict.ranking.size()) + " Lesarten sieht nach Text aus");
}

// Without a reading given, the input is held until the reading it starts in
// is known, which its start tells as a rule; where it does not, the whole
// stream decides, or what came of it before MostHeldBeforeReading. Either
// way the repair begins after the first block, so that a picture has been
// read, and its confidences are known, by then.
void repair(const Invocation &invocation, Streams streams)
{
    Inputs inputs(invocation.files, streams.input, Pictures::Read);
    std::optional<StreamRepair> repair;
    const Alphabet named = invocation.alphabet.value_or(Alphabet::Qex);
    const auto begin = [&](Reading reading, bool repairing) {
        repair.emplace(invocation, reading, repairing, streams, inputs, confidenceOfAPictureAlone(inputs));
    };
    std::optional<Reading> given;
    if (invocation.readingGiven) {
        given = invocation.reading;
        given->alphabet = named;
    }
    ReadingFinder finder(alphabetsAsked(invocation));
    HeldInput held;
    // A stream that reads as no text in any reading is written as it came.
    const auto startRepair = [&](std::optional<Reading> reading) {
        begin(reading.value_or(Reading{.alphabet = named}), reading.has_value());
        if (reading && (!reading->isPlain() || reading->alphabet != Alphabet::Qex))
            repair->report("gelesen in " + describedReading(*reading));
        held.replay([&](std::size_t input, std::string_view bytes) { repair->take(input, bytes); });
    };
    inputs.forEachBlock([&](std::size_t input, std::string_view block) {
        if (!repair && given)
            begin(*given, true);
        if (repair) {
            repair->take(input, block);
            return;
        }
        finder.cleanAndFeed(block);
        held.take(input, block);
        if (const std::optional<Reading> reading = finder.startingFromStart())
            startRepair(reading);
        else if (held.size() >= MostHeldBeforeReading)
            startRepair(finder.verdict().starting);
    });
    if (!repair && given)
        begin(*given, true);
    else if (!repair)
        startRepair(finder.verdict().starting);
    repair->finish();
}

} // namespace qex::cli
