// The built qex against the coding library on the same inputs, and every way
// it can fail, with its exit status and its one line on standard error.
#include "qex_process.h"

#include "commands.h"
#include "hostile_inputs.h"
#include "sample_shaped.h"
#include "tally_report.h"
#include "text_encoder.h"

#include <gtest/gtest.h>

#include <random>
#include <sys/resource.h>

namespace qex {
namespace {

using testing_support::Finished;
using testing_support::Scratch;
using testing_support::StandardOutput;

using testing_support::CoreResult;

CoreResult decodedByCore(std::string_view raw)
{
    return testing_support::coreResultOf(raw);
}

std::string encodedByCore(std::string_view text)
{
    TextEncoder encoder;
    std::vector<std::uint8_t> values;
    EXPECT_FALSE(encoder.feed(text, values));
    EXPECT_FALSE(encoder.finish());
    GroupLineWriter writer;
    std::string lines;
    writer.append(values, lines);
    writer.finish(lines);
    return lines;
}

// The line qex writes for digits left over, if any.
std::string leftOverLine(std::size_t digits)
{
    const std::string note = cli::leftOverNote(digits);
    return note.empty() ? note : "qex: " + note + "\n";
}

TEST(QexDecode, NamesTheDigitsLeftOverInWords)
{
    EXPECT_EQ(cli::leftOverNote(0), "");
    EXPECT_EQ(cli::leftOverNote(1), "1 Ziffer nach der letzten vollständigen Fünfergruppe nicht dekodiert");
    EXPECT_EQ(cli::leftOverNote(4), "4 Ziffern nach der letzten vollständigen Fünfergruppe nicht dekodiert");
}

TEST(QexDecode, DecodesLikeTheCoreAndNamesTheDigitsLeftOver)
{
    const Scratch scratch;
    const std::string inputs[] = {
        "",
        encodedByCore("Grüße aus Köln: ein Text, fünfzig Zeichen lang. Ende #"),
        "x0 0 0 0 1yz 1111 1\r\n\t0000",
        "00001 0010",
        "00001 0",
        "0１0O0 l1 00001", // look-alikes are no digits
    };
    for (const std::string &input : inputs) {
        SCOPED_TRACE(input);
        const CoreResult core = decodedByCore(input);
        const Finished fromInput = scratch.run({"decode"}, input);
        EXPECT_EQ(fromInput.status, 0);
        EXPECT_EQ(fromInput.out, core.text + "\n");
        EXPECT_EQ(fromInput.err, leftOverLine(core.leftOver));

        const Finished fromFile = scratch.run({"decode", scratch.file("in", input)});
        EXPECT_EQ(fromFile.out, fromInput.out);
    }
}

TEST(QexDecode, OneStreamAcrossBlocksAndFiles)
{
    const Scratch scratch;
    // Over two blocks and a bit, cut into pieces inside groups.
    const std::string whole = testing_support::sampleShapedGroups(400'000, 1) + "011";
    const std::string first = scratch.file("first", whole.substr(0, 1'300'003));
    const std::string middle = whole.substr(1'300'003, 9);
    const std::string last = scratch.file("last", whole.substr(1'300'012));
    const CoreResult core = decodedByCore(whole);

    const Finished decoded = scratch.run({"decode", first, "-", last}, middle);
    EXPECT_EQ(decoded.status, 0);
    EXPECT_EQ(decoded.out, core.text + "\n");
    EXPECT_EQ(decoded.err, leftOverLine(3));

    const Finished tallied = scratch.run({"tally", "--format=csv", first, "-", last}, middle);
    EXPECT_EQ(tallied.status, 0);
    EXPECT_EQ(tallied.out, cli::tallyReport(core.counts, cli::TallyFormat::Csv));
}

// More files than qex may hold open at once: it opens them one at a time.
TEST(QexDecode, ReadsMoreFilesThanItMayHoldOpen)
{
    const Scratch scratch;
    constexpr std::size_t FileCount = 200;
    std::vector<std::string> arguments{"decode"};
    for (std::size_t i = 0; i < FileCount; ++i)
        arguments.push_back(scratch.file("group" + std::to_string(i), "00001\n"));

    rlimit limits{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limits), 0);
    rlimit lowered = limits;
    lowered.rlim_cur = 64; // inherited by qex
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    const Finished decoded = scratch.run(arguments);
    ::setrlimit(RLIMIT_NOFILE, &limits);

    EXPECT_EQ(decoded.status, 0) << decoded.err;
    EXPECT_EQ(decoded.out, std::string(FileCount, 'A') + "\n");
}

TEST(QexTally, PrintsTheCoresCountsInTheFormatAsked)
{
    const Scratch scratch;
    const std::string input = encodedByCore("Komma, Punkt. Doppelpunkt: Raute # Bindestrich -\n") + "01";
    const CoreResult core = decodedByCore(input);
    const struct {
        std::vector<std::string> arguments;
        cli::TallyFormat format;
    } cases[] = {
        {{"tally"}, cli::TallyFormat::Table},
        {{"tally", "--format", "table"}, cli::TallyFormat::Table},
        {{"tally", "--format=csv"}, cli::TallyFormat::Csv},
        {{"tally", "-", "--format", "json"}, cli::TallyFormat::Json},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.back());
        const Finished tallied = scratch.run(c.arguments, input);
        EXPECT_EQ(tallied.status, 0);
        EXPECT_EQ(tallied.out, cli::tallyReport(core.counts, c.format));
        EXPECT_EQ(tallied.err, leftOverLine(2));
    }
}

TEST(QexEncode, EncodesLikeTheCoreAndDecodesBackToTheSpelledOutText)
{
    const Scratch scratch;
    const struct {
        std::string text;
        std::string decoded;
    } cases[] = {
        {"", ""},
        {"Hallo Welt.", "HALLO WELT."},
        {"Äpfel, Öl, Übel:\r\nweiß, STRAẞE\tund süß - #1a\n", ""}, // the 1 is refused
        {"Äpfel, Öl, Übel:\r\nweiß, STRAẞE\tund süß - #\n", "AEPFEL, OEL, UEBEL: WEISS, STRASSE UND SUESS - # "},
        {std::string(200, 'x'), std::string(200, 'X')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const Finished encoded = scratch.run({"encode"}, c.text);
        if (c.decoded.empty() && !c.text.empty()) {
            EXPECT_EQ(encoded.status, 1);
            EXPECT_EQ(encoded.out, "");
            continue;
        }
        EXPECT_EQ(encoded.status, 0);
        EXPECT_EQ(encoded.err, "");
        EXPECT_EQ(encoded.out, encodedByCore(c.text));
        const Finished decoded = scratch.run({"decode"}, encoded.out);
        EXPECT_EQ(decoded.out, c.decoded + "\n");
        EXPECT_EQ(decoded.err, "");
    }
}

TEST(QexEncode, WritesNothingWhenTheFaultComesAfterMegabytes)
{
    const Scratch scratch;
    std::string text;
    for (int i = 0; i < 1'000'000; ++i)
        text += "Hallo Welt\n"; // past the 8 MiB held in memory
    const std::string large = scratch.file("large", text);

    const Finished encoded = scratch.run({"encode", large});
    EXPECT_EQ(encoded.status, 0);
    EXPECT_EQ(encoded.out, encodedByCore(text));

    const Finished refused = scratch.run({"encode", large, "-"}, "Grüße\nab€");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err,
              "qex: Standardeingabe, Zeile 2, Spalte 3: das Zeichen „€“ (U+20AC) lässt sich nicht kodieren\n");
}

TEST(QexFailure, EndsWithItsStatusAndOneLineNamingTheCause)
{
    const Scratch scratch;
    const std::string good = scratch.file("good", "00001");
    const std::string missing = scratch.folder() + "/missing";
    const std::string bad = scratch.file("bad", "Zeile eins\nZwei €");
    const struct {
        std::vector<std::string> arguments;
        std::string input;
        int status;
        std::string cause;
    } cases[] = {
        {{}, "", 2, "kein Befehl angegeben"},
        {{"frobnicate"}, "", 2, "unbekannter Befehl „frobnicate“"},
        {{"--frob"}, "", 2, "unbekannte Option „--frob“"},
        {{"\x1B[2J\x1B]0;x\x07"}, "", 2, "unbekannter Befehl „\\x1B[2J\\x1B]0;x\\x07“"},
        {{"--version", "decode"}, "", 2, "„--version“ steht allein"},
        {{"decode", "--frob"}, "", 2, "unbekannte Option „--frob“"},
        {{"encode", "--format", "csv"}, "", 2, "unbekannte Option „--format“"},
        {{"tally", "--format", "xml"}, "", 2, "unbekanntes Format „xml“"},
        {{"tally", "--format"}, "", 2, "„--format“ braucht einen Wert"},
        {{"decode", missing},
         "",
         2,
         "„" + missing + "“ lässt sich nicht öffnen: Datei oder Verzeichnis nicht gefunden"},
        {{"decode", good, missing}, "", 2, "„" + missing + "“ lässt sich nicht öffnen"},
        {{"decode", scratch.folder() + "/\x1B[31mrot\n"},
         "",
         2,
         "„" + scratch.folder() + "/\\x1B[31mrot\\x0A“ lässt sich nicht öffnen"},
        {{"tally", good, scratch.folder()},
         "",
         2,
         "„" + scratch.folder() + "“ lässt sich nicht lesen: ist ein Verzeichnis"},
        {{"encode", good},
         "",
         1,
         "„" + good + "“, Zeile 1, Spalte 1: das Zeichen „0“ (U+0030) lässt sich nicht kodieren"},
        {{"encode", bad}, "", 1, "„" + bad + "“, Zeile 2, Spalte 6: das Zeichen „€“ (U+20AC)"},
        {{"encode"}, "ab\x07", 1, "Standardeingabe, Zeile 1, Spalte 3: das Zeichen (U+0007)"},
        {{"encode"}, "a\rb", 1, "Zeile 1, Spalte 2: das Zeichen (U+000D)"},
        {{"encode"}, "ok\n\xC3(", 1, "Standardeingabe, Zeile 2, Spalte 1: kein gültiges UTF-8"},
        {{"encode", "-"}, "ok \xE2\x82", 1, "Zeile 1, Spalte 4: kein gültiges UTF-8"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cause);
        const Finished finished = scratch.run(c.arguments, c.input);
        EXPECT_EQ(finished.status, c.status);
        EXPECT_EQ(finished.out, "");
        EXPECT_TRUE(finished.err.starts_with("qex: ")) << finished.err;
        EXPECT_NE(finished.err.find(c.cause), std::string::npos) << finished.err;
        EXPECT_EQ(finished.err.find('\n'), finished.err.size() - 1) << finished.err;
    }
}

TEST(QexOutput, AFullDiskFailsAndAReaderThatLeavesEndsQuietly)
{
    const Scratch scratch;
    const std::string large = scratch.file("large", testing_support::sampleShapedGroups(1'000'000, 2));
    for (const auto &arguments : std::vector<std::vector<std::string>>{
             {"decode", large}, {"tally", large}, {"encode", "-"}, {"--help"}, {"--version"}}) {
        SCOPED_TRACE(arguments.front());
        const Finished full = scratch.run(arguments, "HALLO", StandardOutput::FullDevice);
        EXPECT_EQ(full.status, 2);
        EXPECT_EQ(full.err, "qex: Schreibfehler auf der Standardausgabe: kein Platz mehr auf dem Gerät\n");

        for (const StandardOutput reader : {StandardOutput::ClosedPipe, StandardOutput::ReaderTakesOneByte}) {
            const Finished left = scratch.run(arguments, "HALLO", reader);
            EXPECT_EQ(left.status, 0);
            EXPECT_EQ(left.err, "");
        }
    }
}

// The window's hostile inputs on standard input: qex decodes and counts them
// as the core does, and encode refuses exactly where the core refuses.
TEST(QexHostileInput, StandardInputGivesTheCoresResult)
{
    const Scratch scratch;
    for (const auto &input : testing_support::hostileInputs()) {
        SCOPED_TRACE(input.name);
        const CoreResult core = decodedByCore(input.bytes);
        const Finished decoded = scratch.run({"decode"}, input.bytes);
        EXPECT_EQ(decoded.status, 0);
        EXPECT_TRUE(decoded.out == core.text + "\n");
        EXPECT_EQ(decoded.err, leftOverLine(core.leftOver));

        const Finished tallied = scratch.run({"tally", "--format=json"}, input.bytes);
        EXPECT_EQ(tallied.status, 0);
        EXPECT_EQ(tallied.out, cli::tallyReport(core.counts, cli::TallyFormat::Json));

        TextEncoder encoder;
        std::vector<std::uint8_t> values;
        std::optional<EncodingFault> fault = encoder.feed(input.bytes, values);
        if (!fault)
            fault = encoder.finish();
        const Finished encoded = scratch.run({"encode"}, input.bytes);
        if (fault) {
            EXPECT_EQ(encoded.status, 1);
            EXPECT_EQ(encoded.out, "");
            const std::string where = "qex: Standardeingabe, Zeile " + std::to_string(fault->line) + ", Spalte " +
                                      std::to_string(fault->column) + ": ";
            EXPECT_TRUE(encoded.err.starts_with(where)) << encoded.err;
        } else {
            EXPECT_EQ(encoded.status, 0);
            EXPECT_TRUE(encoded.out == encodedByCore(input.bytes));
        }
    }
}

TEST(QexHelp, PrintsUsageAndVersion)
{
    const Scratch scratch;
    const struct {
        std::vector<std::string> arguments;
        std::string start;
    } cases[] = {
        {{"--help"}, "Aufruf: qex BEFEHL"},           {{"-h"}, "Aufruf: qex BEFEHL"},
        {{"decode", "--help"}, "Aufruf: qex decode"}, {{"tally", "x", "-h"}, "Aufruf: qex tally"},
        {{"encode", "--help"}, "Aufruf: qex encode"}, {{"--version"}, "qex " QEX_VERSION "\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.start);
        const Finished finished = scratch.run(c.arguments);
        EXPECT_EQ(finished.status, 0);
        EXPECT_TRUE(finished.out.starts_with(c.start)) << finished.out;
        EXPECT_EQ(finished.err, "");
    }
}

} // namespace
} // namespace qex
