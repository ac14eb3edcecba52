// The built qex against the coding library on the same inputs, and every way
// it can fail, with its exit status and its one line on standard error.
#include "qex_process.h"

#include "commands.h"
#include "hostile_inputs.h"
#include "sample_shaped.h"
#include "tally_report.h"
#include "text_encoder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <random>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace qex {
namespace {

using testing_support::Finished;
using testing_support::Scratch;
using testing_support::Setting;
using testing_support::StandardOutput;
using namespace std::chrono_literals;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool UnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool UnderAddressSanitizer = true;
#else
constexpr bool UnderAddressSanitizer = false;
#endif
#else
constexpr bool UnderAddressSanitizer = false;
#endif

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

// A named pipe and a shell that runs `script` with "$1" the pipe and then
// `arguments`: a writer as "printf ... > fifo &" starts one. A writer still
// waiting for a reader at the end is let go, and every writer is waited for.
class PipeWriter {
public:
    PipeWriter(const Scratch &scratch, const std::string &script, const std::vector<std::string> &arguments = {})
        : fifo_(scratch.folder() + "/fifo")
    {
        ::unlink(fifo_.c_str());
        if (::mkfifo(fifo_.c_str(), 0600) != 0)
            throw std::runtime_error("mkfifo failed");
        std::vector<std::string> words{"/bin/sh", "-c", script, "sh", fifo_};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char *> argv;
        for (std::string &word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        if (posix_spawn(&writer_, argv.front(), nullptr, nullptr, argv.data(), environ) != 0)
            throw std::runtime_error("posix_spawn failed");
    }
    ~PipeWriter()
    {
        const int reader = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK);
        ::waitpid(writer_, nullptr, 0);
        if (reader >= 0)
            ::close(reader);
    }
    PipeWriter(const PipeWriter &) = delete;
    PipeWriter &operator=(const PipeWriter &) = delete;

    [[nodiscard]] const std::string &path() const noexcept { return fifo_; }

private:
    std::string fifo_;
    pid_t writer_ = 0;
};

// Long enough for any run of a few bytes; only a run that hangs meets it.
const Setting MayHang{.deadline = 60s};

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

// A named pipe's writer meets only the open that reads it: a check that
// opened the pipe took the writer away, and qex waited for another for ever.
TEST(QexInput, ReadsANamedPipeAsItComes)
{
    const Scratch scratch;
    const struct {
        std::string command;
        std::string written;
        std::string out;
    } cases[] = {
        {"decode", "0000100010", "AB\n"},
        {"tally", "0000100010", cli::tallyReport(decodedByCore("0000100010").counts, cli::TallyFormat::Table)},
        {"encode", "ab", encodedByCore("ab")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        const PipeWriter writer(scratch, R"(printf %s "$2" > "$1")", {c.written});
        const Finished finished = scratch.run({c.command, writer.path()}, "", MayHang);
        EXPECT_EQ(finished.status, 0);
        EXPECT_EQ(finished.out, c.out);
        EXPECT_EQ(finished.err, "");
    }
}

// A later file that cannot be read, or is gone by its turn, ends decode with
// 2 after the text decoded before it.
TEST(QexDecode, KeepsTheTextDecodedBeforeALaterReadError)
{
    const Scratch scratch;
    const std::string ab = scratch.file("ab", "0000100010");
    const Finished unreadable = scratch.run({"decode", ab, "/proc/self/mem"});
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.out, "AB\n");
    EXPECT_EQ(unreadable.err, "qex: Lesefehler in „/proc/self/mem“: Ein-/Ausgabefehler\n");

    // The writer removes the last file once qex reads the pipe, after the check.
    const std::string gone = scratch.file("gone", "00011");
    const PipeWriter writer(scratch, R"(exec 3> "$1"; rm -- "$3"; printf %s "$2" >&3)", {"00011", gone});
    const Finished removed = scratch.run({"decode", ab, writer.path(), gone}, "", MayHang);
    EXPECT_EQ(removed.status, 2);
    EXPECT_EQ(removed.out, "ABC\n");
    EXPECT_EQ(removed.err, "qex: „" + gone + "“ lässt sich nicht öffnen: Datei oder Verzeichnis nicht gefunden\n");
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
    const std::string loop = scratch.folder() + "/loop";
    std::filesystem::create_symlink(loop, loop);
    const std::string longName(300, 'n'); // longer than a name may be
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
        {{"decode", good + "/x"},
         "",
         2,
         "„" + good + "/x“ lässt sich nicht öffnen: ein Teil des Pfads ist kein Verzeichnis"},
        {{"decode", loop}, "", 2, "lässt sich nicht öffnen: zu viele Ebenen symbolischer Verknüpfungen"},
        {{"encode", longName}, "", 2, "„" + longName + "“ lässt sich nicht öffnen: Name zu lang"},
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

// qex started with a standard descriptor closed: no file it opens may take
// that descriptor's place (encode's temporary file took standard output's,
// and the output went into it), and using the closed one fails as usual.
TEST(QexFailure, AClosedStandardDescriptorIsNoPlaceForAFile)
{
    const Scratch scratch;
    std::string text;
    for (int i = 0; i < 1'000'000; ++i)
        text += "Hallo Welt\n"; // past the 8 MiB encode holds in memory
    const struct {
        std::string command;
        std::string input;
    } cases[] = {{"decode", encodedByCore("Hallo Welt.")}, {"tally", encodedByCore("Hallo Welt.")}, {"encode", text}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        const std::string file = scratch.file("input", c.input);
        const Finished open = scratch.run({c.command, file});
        ASSERT_EQ(open.status, 0);

        const Finished noInput = scratch.run({c.command, file}, "", Setting{.closedDescriptor = 0});
        EXPECT_EQ(noInput.status, 0);
        EXPECT_TRUE(noInput.out == open.out);
        const Finished unreadInput = scratch.run({c.command, file, "-"}, "", Setting{.closedDescriptor = 0});
        EXPECT_EQ(unreadInput.status, 2);
        EXPECT_EQ(unreadInput.err, "qex: Lesefehler in Standardeingabe: nicht geöffnet\n");

        const Finished noOutput = scratch.run({c.command}, c.input, Setting{.closedDescriptor = 1});
        EXPECT_EQ(noOutput.status, 2);
        EXPECT_EQ(noOutput.err, "qex: Schreibfehler auf der Standardausgabe: nicht geöffnet\n");

        const Finished noError = scratch.run({c.command}, c.input, Setting{.closedDescriptor = 2});
        EXPECT_EQ(noError.status, 0);
        EXPECT_TRUE(noError.out == open.out);
    }
}

// Running out of memory ends qex as any failure does.
TEST(QexFailure, RunningOutOfMemoryIsOneGermanLine)
{
    if (UnderAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer reserves far more address space than the limit";
    const Scratch scratch;
    const std::string text = scratch.file("text", std::string(2'000'000, 'a'));
    // Enough to start qex, too little for the 8 MiB that encode holds in memory.
    const Finished finished = scratch.run({"encode", text}, "", Setting{.addressSpaceKiB = 12 * 1024});
    EXPECT_EQ(finished.status, 2);
    EXPECT_EQ(finished.out, "");
    EXPECT_EQ(finished.err, "qex: zu wenig Arbeitsspeicher\n");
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
