// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// The built qex against the coding library on the same inputs, and every way
// it can fail, with its exit status and its one line on standard error.
#include "qex_process.h"

#include "cli/command_support.h"
#include "testing/held_out_texts.h"
#include "testing/hostile_inputs.h"
#include "reading/best_reading.h"
#include "reading/repair.h"
#include "testing/sample_shaped.h"
#include "reading/scan.h"
#include "cli/tally_report.h"
#include "picture/tests/drawn_picture.h"
#include "rules/alphabets.h"
#include "rules/text_encoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts the command-line program as a child process under controlled conditions and compares exit
// status, standard output and standard error with what is expected. For results, the expectation
// is computed in the test process by calling the coding, scanning and repair functions directly;
// for messages, the German wording is spelled out in the tests. Tests make their own Scratch,
// write input files through it and run the program with it, so they can run in whatever order. The
// helpers lay out digits, compute their line and column, damage a known text and feed a named pipe
// from a shell, which gets this process's environment. What a test changes in its own process, the
// limit on open files, it puts back after the run.
extern char **environ;

namespace qex {
namespace {

using testing_support::Finished;
using testing_support::Scratch;
using testing_support::Setting;
using testing_support::StandardOutput;
using namespace std::chrono_literals;

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with a macro, Clang through __has_feature. The query stands in a
// nested #if because a preprocessor without __has_feature could not parse the call, even behind a
// defined() in the same condition. Whichever branch is taken, the constant exists, so a test can
// ask for it in a plain if.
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

// Text with a character the encoder refuses makes the expectations fail but still returns lines,
// so callers pass text that can be encoded. Both feed and finish are asked for a fault, as an
// incomplete character at the very end shows up only once the input is known to be over. The
// writer has its own finish, which ends the layout after the last group.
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
    // No digits left over gives an empty note, and then an empty line without prefix or newline,
    // so callers can compare standard error with the result in either case. With 1 the result is
    // "qex: 1 Ziffer nach der letzten vollständigen Fünfergruppe nicht dekodiert" and a newline.
    const std::string note = cli::leftOverNote(digits);
    return note.empty() ? note : "qex: " + note + "\n";
}

// Zero must give an empty note, since leftOverLine and the tests built on it take that as nothing
// to report. One takes the singular "Ziffer", and four, the largest remainder of a division by
// five, the plural.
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
    // Returns as soon as the shell is started, without waiting for it to open the pipe. Opening a
    // named pipe for writing blocks until a reader opens it, so the shell waits there for qex.
    PipeWriter(const Scratch &scratch, const std::string &script, const std::vector<std::string> &arguments = {})
        : fifo_(scratch.folder() + "/fifo")
    {
        ::unlink(fifo_.c_str());
        // mkfifo fails where the name is taken, hence the unlink before it: a test that loops over
        // cases makes a pipe of the same name in the same folder each time round.
        if (::mkfifo(fifo_.c_str(), 0600) != 0)
            throw std::runtime_error("mkfifo failed");
        // The word after the script becomes the shell's $0, so a placeholder "sh" stands there.
        // That makes the pipe $1 and the first of the further arguments $2, as the scripts expect.
        std::vector<std::string> words{"/bin/sh", "-c", script, "sh", fifo_};
        words.insert(words.end(), arguments.begin(), arguments.end());
        // posix_spawn wants pointers to writable characters, which point into the strings of
        // words. They are gathered only after the insert above, because a vector that grows moves
        // its strings and would leave earlier pointers dangling.
        std::vector<char *> argv;
        for (std::string &word : words)
            argv.push_back(word.data());
        // The argument list has to end with a null pointer; it tells the new process where its
        // arguments stop.
        argv.push_back(nullptr);
        if (posix_spawn(&writer_, argv.front(), nullptr, nullptr, argv.data(), environ) != 0)
            throw std::runtime_error("posix_spawn failed");
    }
    // Order matters: let a blocked writer go first, then wait for it, then close the reading end.
    // Waiting first would hang for good if qex ended without opening the pipe.
    ~PipeWriter()
    {
        // With O_NONBLOCK, opening for reading succeeds at once even if no writer is there, and it
        // wakes a shell still blocked in its own open. The descriptor stays open until the shell
        // has ended, so that the shell does not lose its reader in the middle of writing.
        const int reader = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK);
        ::waitpid(writer_, nullptr, 0);
        if (reader >= 0)
            ::close(reader);
    }
    // A copy would wait for the same process and open the same pipe a second time, so copying is
    // ruled out.
    PipeWriter(const PipeWriter &) = delete;
    PipeWriter &operator=(const PipeWriter &) = delete;

    // The name to hand to qex as an input file. It stays valid as long as this object lives, since
    // a reference is returned.
    [[nodiscard]] const std::string &path() const noexcept { return fifo_; }

private:
    std::string fifo_;
    // Set by posix_spawn and used by the destructor to wait for the shell, so that no finished
    // child is left behind.
    pid_t writer_ = 0;
};

// Long enough for any run of a few bytes; only a run that hangs meets it.
const Setting MayHang{.deadline = 60s};

// Decodes each input twice, from standard input and from a file, and holds the first run against
// decodedByCore and the second against the first. The newline after the text is added by qex, also
// after an empty text.
TEST(QexDecode, DecodesLikeTheCoreAndNamesTheDigitsLeftOver)
{
    const Scratch scratch;
    // The cases differ in what is left after the last whole group. "x0 0 0 0 1yz 1111 1" with
    // "0000" on the next line gives the groups 00001 and 11111 and leaves 4 digits. In the last
    // case the full-width one, the letter O and the letter l drop out, which leaves 000100001: the
    // group 00010, a B, and 4 digits over.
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

// Several inputs are one stream: a group begun in one is finished in the next, and digits left
// over are counted once, at the end of the last.
TEST(QexDecode, OneStreamAcrossBlocksAndFiles)
{
    const Scratch scratch;
    // Over two blocks and a bit, cut into pieces inside groups.
    const std::string whole = testing_support::sampleShapedGroups(400'000, 1) + "011";
    // The three pieces join without a gap: characters 0 to 1,300,002 in the first file, the next
    // nine on standard input, the rest from 1,300,012 on in the last file. Decoding afresh at the
    // start of an input would shift the groups and change the text.
    const std::string first = scratch.file("first", whole.substr(0, 1'300'003));
    const std::string middle = whole.substr(1'300'003, 9);
    const std::string last = scratch.file("last", whole.substr(1'300'012));
    const CoreResult core = decodedByCore(whole);

    // "-" puts standard input between the two files, so its place in the argument list, and not
    // its kind, decides when it is read.
    const Finished decoded = scratch.run({"decode", first, "-", last}, middle);
    EXPECT_EQ(decoded.status, 0);
    EXPECT_EQ(decoded.out, core.text + "\n");
    EXPECT_EQ(decoded.err, leftOverLine(3));

    // tally has to carry groups over the same two seams; its counts are checked against those of
    // the undivided stream.
    const Finished tallied = scratch.run({"tally", "--format=csv", first, "-", last}, middle);
    EXPECT_EQ(tallied.status, 0);
    EXPECT_EQ(tallied.out, cli::tallyReport(core.counts, cli::TallyFormat::Csv));
}

// More files than qex may hold open at once: it opens them one at a time.
TEST(QexDecode, ReadsMoreFilesThanItMayHoldOpen)
{
    const Scratch scratch;
    // Well over the limit of 64 set below, so a program that opened its files together would run
    // out of descriptors.
    constexpr std::size_t FileCount = 200;
    std::vector<std::string> arguments{"decode"};
    for (std::size_t i = 0; i < FileCount; ++i)
        arguments.push_back(scratch.file("group" + std::to_string(i), "00001\n"));

    rlimit limits{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limits), 0);
    // Only the soft limit is lowered. The hard limit stays as it was, which lets this process
    // raise the soft one again without special rights.
    rlimit lowered = limits;
    lowered.rlim_cur = 64; // inherited by qex
    // The input files are written before this and the limit is put back right after the run, so
    // that just starting and running qex happens under it.
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);
    const Finished decoded = scratch.run(arguments);
    ::setrlimit(RLIMIT_NOFILE, &limits);

    EXPECT_EQ(decoded.status, 0) << decoded.err;
    // 00001 is an A, so 200 files give 200 letters in a single line, with one newline from qex at
    // the end.
    EXPECT_EQ(decoded.out, std::string(FileCount, 'A') + "\n");
}

// A named pipe's writer meets only the open that reads it: a check that
// opened the pipe took the writer away, and qex waited for another for ever.
TEST(QexInput, ReadsANamedPipeAsItComes)
{
    const Scratch scratch;
    // One case for each command that treats its input differently; what goes through the pipe is
    // digits for the first two and text for encode.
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
        // The redirection opens the pipe for writing, which blocks until qex opens it for reading;
        // then the shell writes and leaves, and qex sees the end of the input. The object lives
        // for one round of the loop, so its shell is waited for before the next pipe takes the
        // same name.
        const PipeWriter writer(scratch, R"(printf %s "$2" > "$1")", {c.written});
        // Nothing else would end a run that waits for a second writer; the deadline turns such a
        // hang into a failed test.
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
    // On Linux this file opens without complaint, but a read at its start fails, as no memory is
    // mapped at address zero. That gives a file which passes an opening check and then breaks
    // while being read.
    const Finished unreadable = scratch.run({"decode", ab, "/proc/self/mem"});
    EXPECT_EQ(unreadable.status, 2);
    EXPECT_EQ(unreadable.out, "AB\n");
    EXPECT_EQ(unreadable.err, "qex: Lesefehler in „/proc/self/mem“: Ein-/Ausgabefehler\n");

    // The writer removes the last file once qex reads the pipe, after the check.
    const std::string gone = scratch.file("gone", "00011");
    // The order inside the script is what the test rests on. "exec 3>" returns only when qex has
    // opened the pipe, then the last file is removed, and only then are digits written. qex cannot
    // reach the end of the pipe before that, so the file existed when qex started and is gone when
    // its turn comes.
    const PipeWriter writer(scratch, R"(exec 3> "$1"; rm -- "$3"; printf %s "$2" >&3)", {"00011", gone});
    const Finished removed = scratch.run({"decode", ab, writer.path(), gone}, "", MayHang);
    EXPECT_EQ(removed.status, 2);
    // A and B come from the first file, C from the pipe. The removed file held 00011 as well, so a
    // second C would show that it had been read after all.
    EXPECT_EQ(removed.out, "ABC\n");
    EXPECT_EQ(removed.err, "qex: „" + gone + "“ lässt sich nicht öffnen: Datei oder Verzeichnis nicht gefunden\n");
}

TEST(QexTally, PrintsTheCoresCountsInTheFormatAsked)
{
    const Scratch scratch;
    // The two digits added at the end make no group, so they must appear in the note on standard
    // error and not in the counts.
    const std::string input = encodedByCore("Komma, Punkt. Doppelpunkt: Raute # Bindestrich -\n") + "01";
    const CoreResult core = decodedByCore(input);
    // Besides the formats, the cases cover the ways to give the option: left out, which means the
    // table, with its value as the next word, with an equals sign, and after an input name.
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
    // An empty decoded beside a non-empty text marks a text that encode must refuse. The others
    // show the spelling out: Ä becomes AE, ß and ẞ become SS, and a tab, a line feed or the pair
    // CR LF becomes one blank, so "Übel:" CR LF "weiß" comes back as "UEBEL: WEISS".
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
        // The empty text is not a refusal: it has to pass with status 0, and so it is kept out of
        // this branch by the second condition.
        if (c.decoded.empty() && !c.text.empty()) {
            EXPECT_EQ(encoded.status, 1);
            EXPECT_EQ(encoded.out, "");
            continue;
        }
        EXPECT_EQ(encoded.status, 0);
        EXPECT_EQ(encoded.err, "");
        // The exact layout of blanks and line breaks is compared here; the way back through decode
        // below would not notice a change in it, as decode skips whatever is not a digit.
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
    // 11 characters a round make 11,000,000 bytes of text, and as digits, at five and a separator
    // for a character, about six times that.
    for (int i = 0; i < 1'000'000; ++i)
        text += "Hallo Welt\n"; // past the 8 MiB held in memory
    const std::string large = scratch.file("large", text);

    const Finished encoded = scratch.run({"encode", large});
    EXPECT_EQ(encoded.status, 0);
    EXPECT_EQ(encoded.out, encodedByCore(text));

    // The fault lies in the second input, after a whole file that can be encoded. No output may
    // appear, so nothing can be written before the last input has been checked.
    const Finished refused = scratch.run({"encode", large, "-"}, "Grüße\nab€");
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    // Line and column start afresh with each input: the € is the third character in the second
    // line of standard input, whatever number of lines the file before it had. Columns count
    // characters, not bytes.
    EXPECT_EQ(refused.err,
              "qex: Standardeingabe, Zeile 2, Spalte 3: das Zeichen „€“ (U+20AC) lässt sich nicht kodieren\n");
}

// An ITA2 tape written by hand, group by group: LTRS "HALLO" SP FIGS "12."
// LTRS CR LF "WELT".
const std::string Ita2Tape = "11111 00101 11000 01001 01001 00011 00100 11011 11101 11001 00111 "
                             "11111 00010 01000 11001 10000 01001 00001";
// Where the tape is cut in two files: inside the group after FIGS.
constexpr std::size_t Ita2Cut = 8 * 6 + 3;

// Swaps the two digits and leaves other characters, such as the blanks between groups, in place.
// Applied twice it gives the original back.
std::string inverted(std::string digits)
{
    for (char &c : digits)
        c = c == '0' ? '1' : c == '1' ? '0' : c;
    return digits;
}

TEST(QexAlphabet, DecodesInTheAlphabetAskedAsOneStream)
{
    const Scratch scratch;
    // The first file ends in "11011 111" and the second starts with "01 11001". The cut group,
    // 11101, is a 1 after the figures shift and a Q after the letters shift, so the test fails if
    // either the three digits or the shift is dropped between the files.
    const std::string first = scratch.file("first", Ita2Tape.substr(0, Ita2Cut));
    const std::string second = scratch.file("second", Ita2Tape.substr(Ita2Cut));
    // The single digit at the end makes no group and must be reported, which shows that naming the
    // default alphabet changes nothing in how leftovers are handled.
    const std::string qexStream = encodedByCore("Hallo Welt.") + "0";
    const struct {
        std::vector<std::string> arguments;
        std::string input;
        std::string out;
        std::string err;
    } cases[] = {
        {{"decode", "--alphabet", "ita2"}, Ita2Tape, "HALLO 12.\nWELT\n", ""},
        // The shift and the group cut in two go on into the next file.
        {{"decode", "--alphabet=ita2", first, second}, "", "HALLO 12.\nWELT\n", ""},
        {{"decode", "--alphabet", "ita2", "--invert"}, inverted(Ita2Tape), "HALLO 12.\nWELT\n", ""},
        // H, spare 30, I, spare 26.
        {{"decode", "--alphabet", "a0"},
         "00111 11110 01000 11010 1",
         "HI\n",
         "qex: 2 Fünfergruppen ohne Buchstaben in a0 ausgelassen\n"
         "qex: 1 Ziffer nach der letzten vollständigen Fünfergruppe nicht dekodiert\n"},
        {{"decode", "--alphabet", "bacon24"},
         "01001 11000 10011",
         "KU\n",
         "qex: 1 Fünfergruppe ohne Buchstaben in bacon24 ausgelassen\n"},
        {{"decode", "--alphabet", "us-tty"}, "11011 10010 00001", "$5\n", ""},
        {{"decode", "--alphabet", "qex"}, qexStream, decodedByCore(qexStream).text + "\n", leftOverLine(1)},
    };
    for (const auto &c : cases) {
        // Reads the second and third argument, so a case added to the list needs at least three.
        SCOPED_TRACE(c.arguments[1] + " " + c.arguments[2]);
        const Finished decoded = scratch.run(c.arguments, c.input);
        EXPECT_EQ(decoded.status, 0);
        EXPECT_EQ(decoded.out, c.out);
        EXPECT_EQ(decoded.err, c.err);
    }
}

TEST(QexAlphabet, TallyNamesTheCodesOfTheAlphabetAndCountsByCodeValue)
{
    const Scratch scratch;
    // Counting goes by the value of a group and not by what it stands for, so the counts taken
    // under the default alphabet serve for ITA2 too; only the names in the report differ.
    const CoreResult core = decodedByCore(Ita2Tape);
    for (const cli::TallyFormat format : {cli::TallyFormat::Table, cli::TallyFormat::Json}) {
        const std::string name = format == cli::TallyFormat::Table ? "table" : "json";
        SCOPED_TRACE(name);
        const Finished tallied = scratch.run({"tally", "--alphabet", "ita2", "--format", name}, Ita2Tape);
        EXPECT_EQ(tallied.status, 0);
        EXPECT_EQ(tallied.err, "");
        EXPECT_EQ(tallied.out, cli::tallyReport(core.counts, format, Alphabet::Ita2));
        // W and 2 are one code: counted once, whichever shift it was read in.
        EXPECT_NE(tallied.out.find(format == cli::TallyFormat::Table
                                       ? "\n   26  W/2              2  11001\n"
                                       : R"({"Index": 26, "Zeichen": "W/2", "Anzahl": 2, "Binär": "11001"})"),
                  std::string::npos)
            << tallied.out;
    }
}

TEST(QexAlphabet, EncodesForTheAlphabetAndDecodesBack)
{
    const Scratch scratch;
    const struct {
        std::string alphabet;
        std::string text;
        std::string decoded;
    } cases[] = {
        {"qex", "Grüße, Welt.", "GRUESSE, WELT."},
        {"ita2", "Grüße aus Köln: 3/4 + 2 = 5?\r\nAuf bald (morgen).",
         "GRUESSE AUS KOELN: 3/4 + 2 = 5?\nAUF BALD (MORGEN)."},
        {"us-tty", "$5 & \"Hi!\"; #2", "$5 & \"HI!\"; #2"},
        {"a0", "Hallo Welt, 1984!\nJa.", "HALLOWELTJA"},
        {"bacon24", "Jawohl, Viktor.", "IAWOHLUIKTOR"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.alphabet);
        const Finished encoded = scratch.run({"encode", "--alphabet", c.alphabet}, c.text);
        EXPECT_EQ(encoded.status, 0);
        EXPECT_EQ(encoded.err, "");
        const Finished decoded = scratch.run({"decode", "--alphabet", c.alphabet}, encoded.out);
        EXPECT_EQ(decoded.out, c.decoded + "\n");
        EXPECT_EQ(decoded.err, "");
        // A round trip alone would also pass if both directions shared a mistake, so the output is
        // looked at too: for the default alphabet it must match the core, and for ita2 it must set
        // the letters shift first, since a receiver may be in either shift.
        if (c.alphabet == "qex") {
            EXPECT_EQ(encoded.out, encodedByCore(c.text));
        } else if (c.alphabet == "ita2") {
            EXPECT_TRUE(encoded.out.starts_with("11111 ")) << encoded.out; // LTRS
        }
    }
}

TEST(QexFailure, EndsWithItsStatusAndOneLineNamingTheCause)
{
    const Scratch scratch;
    const std::string good = scratch.file("good", "00001");
    const std::string missing = scratch.folder() + "/missing";
    const std::string bad = scratch.file("bad", "Zeile eins\nZwei €");
    const std::string loop = scratch.folder() + "/loop";
    // A link that points to itself can be created but not followed, so opening it fails for too
    // many links.
    std::filesystem::create_symlink(loop, loop);
    const std::string longName(300, 'n'); // longer than a name may be
    // cause is looked for anywhere in the message, so it may be just the telling part. Control
    // bytes in names and commands must come back as visible escapes: the escape byte as \x1B and a
    // line feed as \x0A, which also keeps the message on one line. Columns count characters: in
    // "Grüße €" the € is the seventh. A lone CR is refused although CR LF is accepted, and a
    // character cut off by the end of input is reported where it starts.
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
        {{"encode", "--alphabet", "ita2"},
         "Zeile eins\n$",
         1,
         "Standardeingabe, Zeile 2, Spalte 1: das Zeichen „$“ (U+0024) lässt sich nicht kodieren"},
        {{"encode", "--alphabet=a0"}, "Grüße €", 1, "Zeile 1, Spalte 7: das Zeichen „€“ (U+20AC)"},
        {{"decode", "--alphabet", "baudot"},
         "",
         2,
         "unbekanntes Alphabet „baudot“ (qex, ita2, us-tty, a0 oder bacon24) – „qex --help“ zeigt, wie es geht"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cause);
        const Finished finished = scratch.run(c.arguments, c.input);
        EXPECT_EQ(finished.status, c.status);
        // This holds too where a good file comes before the bad one: an input that is missing or
        // is a directory is found before any text is written.
        EXPECT_EQ(finished.out, "");
        EXPECT_TRUE(finished.err.starts_with("qex: ")) << finished.err;
        EXPECT_NE(finished.err.find(c.cause), std::string::npos) << finished.err;
        // The first line feed must be the last character, so there is exactly one line. On an
        // empty message both sides would be the largest size value and compare equal; the check of
        // the prefix above rules that out.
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
    // Only encode needs the large text, because it takes up a temporary file once its output
    // outgrows memory; for the other two a short input will do.
    const struct {
        std::string command;
        std::string input;
    } cases[] = {{"decode", encodedByCore("Hallo Welt.")}, {"tally", encodedByCore("Hallo Welt.")}, {"encode", text}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        const std::string file = scratch.file("input", c.input);
        // The run with the usual descriptors gives the output to compare with, so the test stops
        // here if it fails.
        const Finished open = scratch.run({c.command, file});
        ASSERT_EQ(open.status, 0);

        // Closing standard input must not matter as long as no argument asks for it. The file that
        // is opened could otherwise land on descriptor 0.
        const Finished noInput = scratch.run({c.command, file}, "", Setting{.closedDescriptor = 0});
        EXPECT_EQ(noInput.status, 0);
        // Compared inside EXPECT_TRUE, so that a difference is reported without printing megabytes
        // of digits.
        EXPECT_TRUE(noInput.out == open.out);
        // Now "-" asks for the closed descriptor, after a file has been read. Had that file taken
        // its number, qex would read from the wrong place instead of reporting the error.
        const Finished unreadInput = scratch.run({c.command, file, "-"}, "", Setting{.closedDescriptor = 0});
        EXPECT_EQ(unreadInput.status, 2);
        EXPECT_EQ(unreadInput.err, "qex: Lesefehler in Standardeingabe: nicht geöffnet\n");

        const Finished noOutput = scratch.run({c.command}, c.input, Setting{.closedDescriptor = 1});
        EXPECT_EQ(noOutput.status, 2);
        EXPECT_EQ(noOutput.err, "qex: Schreibfehler auf der Standardausgabe: nicht geöffnet\n");

        // A run without anything to report never needs standard error, so it succeeds with the
        // same output.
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
    // Two million letters become about 12,000,000 bytes of digits and separators, more than the 8
    // MiB held in memory, so encode has to ask for the full buffer.
    const std::string text = scratch.file("text", std::string(2'000'000, 'a'));
    // Enough to start qex, too little for the 8 MiB that encode holds in memory.
    const Finished finished = scratch.run({"encode", text}, "", Setting{.addressSpaceKiB = 12 * 1024});
    // The failure is reported by qex itself, with the status of other failures of the system, and
    // not by a signal or the runtime's own message.
    EXPECT_EQ(finished.status, 2);
    EXPECT_EQ(finished.out, "");
    EXPECT_EQ(finished.err, "qex: zu wenig Arbeitsspeicher\n");
}

TEST(QexOutput, AFullDiskFailsAndAReaderThatLeavesEndsQuietly)
{
    const Scratch scratch;
    const std::string large = scratch.file("large", testing_support::sampleShapedGroups(1'000'000, 2));
    // Large and tiny outputs are mixed on purpose: a few bytes from --version must be seen to fail
    // as surely as a long text, although they may sit in a buffer until the end. "HALLO" goes to
    // standard input in every run, but only encode is told to read it.
    for (const auto &arguments : std::vector<std::vector<std::string>>{
             {"decode", large}, {"tally", large}, {"encode", "-"}, {"repair", large}, {"--help"}, {"--version"}}) {
        SCOPED_TRACE(arguments.front());
        const Finished full = scratch.run(arguments, "HALLO", StandardOutput::FullDevice);
        EXPECT_EQ(full.status, 2);
        EXPECT_EQ(full.err, "qex: Schreibfehler auf der Standardausgabe: kein Platz mehr auf dem Gerät\n");

        // A reader that is gone from the start and one that leaves after a byte are both treated
        // as having seen enough, as with head in a pipeline: status 0 and no message, unlike the
        // full device above.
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

        // The encoder is driven by hand, since encodedByCore would record a failure for the inputs
        // that are meant to be refused.
        TextEncoder encoder;
        std::vector<std::uint8_t> values;
        std::optional<EncodingFault> fault = encoder.feed(input.bytes, values);
        // finish is asked only when feed found nothing, so the first fault is kept. It finds what
        // feed cannot judge, such as a character that is incomplete when the input ends.
        if (!fault)
            fault = encoder.finish();
        const Finished encoded = scratch.run({"encode"}, input.bytes);
        if (fault) {
            EXPECT_EQ(encoded.status, 1);
            EXPECT_EQ(encoded.out, "");
            // Only the place is compared, up to the colon after the column; the wording of the
            // cause is covered by the failure test.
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
    // Help is given for a command also when -h follows an input name. The version line joins
    // string literals with QEX_VERSION, so that macro has to be defined as a quoted string.
    const struct {
        std::vector<std::string> arguments;
        std::string start;
    } cases[] = {
        {{"--help"}, "Aufruf: qex BEFEHL"},           {{"-h"}, "Aufruf: qex BEFEHL"},
        {{"decode", "--help"}, "Aufruf: qex decode"}, {{"tally", "x", "-h"}, "Aufruf: qex tally"},
        {{"encode", "--help"}, "Aufruf: qex encode"}, {{"--version"}, "qex " QEX_VERSION "\n"},
        {{"ocr", "--help"}, "Aufruf: qex ocr"},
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

namespace qex {
namespace {

using testing_support::Finished;
using testing_support::GermanText;
using testing_support::Scratch;
using testing_support::writtenUnder;

// Digits laid out as qex encode lays them out: groups of five, a blank
// between, eleven groups a line.
std::string inLines(std::string_view digits)
{
    std::string out;
    // The line break is tested first because a multiple of 55 is a multiple of five as well. The
    // last digit also gets a line break, so no blank trails: "0000100" becomes "00001 00" and a
    // line feed, and no digits give an empty string.
    for (std::size_t i = 0; i < digits.size(); ++i) {
        out += digits[i];
        if (i + 1 == digits.size() || (i + 1) % 55 == 0)
            out += '\n';
        else if ((i + 1) % 5 == 0)
            out += ' ';
    }
    return out;
}

// Where digit `index` stands in inLines' layout.
std::string placeOf(std::uint64_t index)
{
    return "Zeile " + std::to_string(index / 55 + 1) + ", Spalte " + std::to_string(index % 55 / 5 * 6 + index % 5 + 1);
}

// The German text with a digit lost at 300 and two that strayed in at 1203.
std::string damagedGerman(Reading reading = {})
{
    const std::string clean = writtenUnder(GermanText, reading);
    // Keeps digits 0 to 299, leaves out 300, goes on with 301 to 1200, puts in "01" and then the
    // rest from 1201. The pair stands at 1200 and 1201 of the damaged stream, which is one digit
    // longer than the clean one. The groups are out of step from 300 on.
    return clean.substr(0, 300) + clean.substr(301, 900) + "01" + clean.substr(1201);
}

TEST(QexScan, RanksTheReadingTheStreamWasWrittenIn)
{
    const Scratch scratch;
    // The braces give the offset, inverted and reversed, in that order; the same three values must
    // head the ranking below.
    const std::string stream = inLines(writtenUnder(GermanText, {3, true, true}));

    const Finished json = scratch.run({"scan", "--format", "json"}, stream);
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.err, "");
    // The score is left open: the comparison stops right before its digits, so tuning the scoring
    // does not break the test while the winner stays the same.
    const std::string first =
        "[\n  {\"offset\": 3, \"inverted\": true, \"reversed\": true, \"alphabet\": \"qex\", \"score\": ";
    EXPECT_TRUE(json.out.starts_with(first)) << json.out;
    EXPECT_NE(json.out.find("\"text\": \"" + std::string(GermanText.substr(0, 60)) + "\"}"), std::string::npos);
    std::size_t objects = 0;
    // Stepping one past each find keeps the loop from finding the same object again; it ends when
    // find returns npos.
    for (std::size_t at = 0; (at = json.out.find("{\"offset\": ", at)) != std::string::npos; ++at)
        ++objects;
    // Each reading is tried in each alphabet and listed, even those that make no sense, 100
    // entries by the message checked in the next test.
    EXPECT_EQ(objects, ReadingCount * Alphabets.size());

    const Finished table = scratch.run({"scan", scratch.file("bits", stream)});
    EXPECT_EQ(table.status, 0);
    EXPECT_TRUE(table.out.starts_with("Rang  Alphabet  Versatz  invertiert  rückwärts  Bewertung  Text\n"
                                      "   1  qex             3  ja          ja         "))
        << table.out;
    EXPECT_NE(table.out.find(std::string(GermanText.substr(0, 60)) + "\n"), std::string::npos);
    // One line more than there are readings, for the heading.
    EXPECT_EQ(std::count(table.out.begin(), table.out.end(), '\n'),
              static_cast<long>(ReadingCount * Alphabets.size() + 1));

    for (const auto output :
         {testing_support::StandardOutput::ClosedPipe, testing_support::StandardOutput::FullDevice}) {
        const Finished failed = scratch.run({"scan"}, stream, output);
        EXPECT_EQ(failed.status, output == testing_support::StandardOutput::ClosedPipe ? 0 : 2);
    }
}

TEST(QexScan, SaysSoWhenNoReadingLooksLikeText)
{
    const Scratch scratch;
    // No digits, too few for a group, and 5,000 random ones: the full list is still written with
    // status 0, and the note that nothing looks like text goes to standard error, where it does
    // not disturb the output.
    for (const std::string &input :
         {std::string(), std::string("0110"), inLines(testing_support::randomDigits(5000, 3))}) {
        SCOPED_TRACE(input.size());
        const Finished scanned = scratch.run({"scan"}, input);
        EXPECT_EQ(scanned.status, 0);
        EXPECT_EQ(std::count(scanned.out.begin(), scanned.out.end(), '\n'),
                  static_cast<long>(ReadingCount * Alphabets.size() + 1));
        EXPECT_EQ(scanned.err, "qex: keine der 100 Lesarten sieht nach Text aus\n");
    }

    // Three lost digits leave four stretches of text in four offsets: no
    // reading reads well on average, but the stream is text all the same.
    std::string damaged = writtenUnder(GermanText, {});
    // Erased from the back to the front, so that removing one digit does not move the places of
    // those still to come.
    for (const std::size_t at : {2400UL, 1300UL, 402UL})
        damaged.erase(at, 1);
    const Finished scanned = scratch.run({"scan"}, inLines(damaged));
    EXPECT_EQ(scanned.status, 0);
    EXPECT_EQ(scanned.err, "");
}

TEST(QexRepair, WritesTheRepairedTextAndOneLinePerRepair)
{
    const Scratch scratch;
    const std::string broken = damagedGerman();
    const RepairResult core = repairDigits(broken);
    // The lines built below know just two cases, a digit put in and digits taken out, so the test
    // relies on exactly these two repairs.
    ASSERT_EQ(core.repairs.size(), 2U);

    const Finished text = scratch.run({"repair", scratch.file("bits", inLines(broken))});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out, core.text + "\n");
    std::string lines;
    for (const Repair &r : core.repairs) {
        const bool inserted = r.action == Repair::Action::Inserted;
        // The position counts digits from zero in the stream as it came in, without the blanks
        // between groups; placeOf turns the same number into the line and column an editor shows.
        lines += "qex: Ziffer " + std::to_string(r.position) + " („" + scratch.folder() + "/bits“, " +
                 placeOf(r.position) + "): " + (r.digits.size() == 1 ? "eine Ziffer" : "2 Ziffern") + " „" + r.digits +
                 "“ " + (inserted ? "eingefügt" : "entfernt") + "\n";
    }
    EXPECT_EQ(text.err, lines);

    const Finished json = scratch.run({"repair", "--format=json"}, inLines(broken));
    EXPECT_EQ(json.status, 0);
    // The text goes in without escaping, which matches as long as it holds no character that JSON
    // would escape. The comma is put before each entry but the first.
    std::string expected = "{\"text\": \"" + core.text + "\",\n  \"repairs\": [";
    for (std::size_t i = 0; i < core.repairs.size(); ++i) {
        const Repair &r = core.repairs[i];
        expected += std::string(i > 0 ? "," : "") + "\n    {\"position\": " + std::to_string(r.position) +
                    ", \"action\": \"" + (r.action == Repair::Action::Inserted ? "inserted" : "removed") +
                    "\", \"digits\": \"" + r.digits + "\"}";
    }
    EXPECT_EQ(json.out, expected + "\n  ]}\n");

    // The repaired digits come out in the usual layout of groups and lines, so they can be fed
    // straight into decode, which must give the repaired text without further help.
    const Finished bits = scratch.run({"repair", "--bits"}, inLines(broken));
    EXPECT_EQ(bits.status, 0);
    EXPECT_EQ(bits.out, inLines(core.digits));
    EXPECT_EQ(scratch.run({"decode"}, bits.out).out, core.text + "\n");
}

// "UND" with a digit of its N read wrong ("UJD") inside the German text: a
// flip beyond doubt. Other repairs may come with it; the command gives what
// the core gives.
TEST(QexRepair, PutsAMisreadDigitRightUnlessToldNot)
{
    const Scratch scratch;
    std::string broken = writtenUnder(GermanText, {});
    // find gives the blank before the word, so adding 2 leads to the N, and after multiplying by
    // the group length another 2 to its third digit. N is 01110; with that digit turned to 0 it is
    // 01010, a J.
    const std::uint64_t misread = (GermanText.find(" UND ") + 2) * GroupLength + 2;
    ASSERT_EQ(broken[misread], '1');
    broken[misread] = '0';
    const RepairResult core = repairDigits(broken);
    // A flipped repair carries the digit as it should be, here "1", not the one that was read.
    ASSERT_NE(std::find(core.repairs.begin(), core.repairs.end(), Repair{misread, Repair::Action::Flipped, "1"}),
              core.repairs.end());

    const Finished text = scratch.run({"repair"}, inLines(broken));
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out, core.text + "\n");
    // One line for each repair and none besides: the stream is in the plain reading, so no line
    // about the reading comes first.
    EXPECT_EQ(std::count(text.err.begin(), text.err.end(), '\n'), static_cast<long>(core.repairs.size()));
    const std::string line = "qex: Ziffer " + std::to_string(misread) + " (Standardeingabe, " + placeOf(misread) +
                             "): „0“ statt „1“ gelesen\n";
    EXPECT_NE(text.err.find(line), std::string::npos) << text.err;
    const Finished json = scratch.run({"repair", "--format", "json"}, inLines(broken));
    const std::string entry =
        "{\"position\": " + std::to_string(misread) + ", \"action\": \"flipped\", \"digits\": \"1\"}";
    EXPECT_NE(json.out.find(entry), std::string::npos) << json.out;
    EXPECT_EQ(scratch.run({"repair", "--bits"}, inLines(broken)).out, inLines(core.digits));

    // The core is asked with flips turned off as well, so the comparison holds whatever other
    // repairs are chosen in place of the flip.
    const RepairResult unflipped = repairDigits(broken, {}, {.flips = false});
    const Finished without = scratch.run({"repair", "--no-flips", "--format=json"}, inLines(broken));
    EXPECT_EQ(without.status, 0);
    EXPECT_TRUE(without.out.starts_with("{\"text\": \"" + unflipped.text + "\",")) << without.out;
    EXPECT_EQ(without.out.find("flipped"), std::string::npos);
    // "gelesen" stands in the line for a flipped digit, so its absence shows that none was
    // reported.
    EXPECT_EQ(without.err.find("gelesen"), std::string::npos) << without.err;
    EXPECT_NE(scratch.run({"repair", "--help"}).out.find("--no-flips"), std::string::npos);
}

TEST(QexRepair, LeavesAGoodStreamAloneAndReadsAsTold)
{
    const Scratch scratch;
    const Reading reading{2, true, true};
    const std::string clean = writtenUnder(GermanText, reading);
    // These must say the same as the Reading above, field by field; otherwise the stream would be
    // read wrongly and the good text below would not come out.
    const std::vector<std::string> flags{"--offset", "2", "--invert", "--reverse-groups"};
    // Takes the arguments by value and appends the flags to that copy, so they follow the
    // command's own options.
    const auto with = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.end(), flags.begin(), flags.end());
        return arguments;
    };

    const Finished good = scratch.run(with({"repair"}), inLines(clean));
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(good.out, std::string(GermanText) + "\n");
    // Nothing was repaired, and the reading was given by the caller, so there is nothing to report
    // on either.
    EXPECT_EQ(good.err, "");
    const Finished goodJson = scratch.run(with({"repair", "--format", "json"}), inLines(clean));
    EXPECT_EQ(goodJson.out, "{\"text\": \"" + std::string(GermanText) + "\",\n  \"repairs\": []}\n");

    const std::string broken = damagedGerman(reading);
    const RepairResult core = repairDigits(broken, reading);
    const Finished repaired = scratch.run(with({"repair"}), inLines(broken));
    EXPECT_EQ(repaired.out, core.text + "\n");
    // As many lines as repairs, hence no extra line that names the reading when it was told
    // through flags.
    EXPECT_EQ(std::count(repaired.err.begin(), repaired.err.end(), '\n'), static_cast<long>(core.repairs.size()));

    EXPECT_EQ(scratch.run(with({"decode"}), inLines(clean)).out, std::string(GermanText) + "\n");
    // This decoder gives the counts to expect under the reading; its text is needed only because
    // feed writes to it. The added "01" makes no group and must turn up in tally's note.
    ReadingDecoder decoder(reading);
    std::string text;
    decoder.feed(clean + "01", text);
    const Finished tallied = scratch.run(with({"tally", "--format=csv"}), inLines(clean + "01"));
    EXPECT_EQ(tallied.out, cli::tallyReport(decoder.counts(), cli::TallyFormat::Csv));
    EXPECT_EQ(tallied.err, "qex: 2 Ziffern nach der letzten vollständigen Fünfergruppe nicht dekodiert\n");
}

// Without reading flags, repair works under the reading the stream starts
// in, as the window does, and names it; the digits it writes are in the
// plain reading, which decode reads without flags.
TEST(QexRepair, WorksUnderTheStreamsOwnReadingAndWritesThePlainOne)
{
    const Scratch scratch;
    const Reading reading{1, true, true};
    const std::string broken = inLines(testing_support::damagedLetter(reading));
    const std::optional<ReadingRepair> core = repairUnderBestReading(testing_support::damagedLetter(reading));
    // The result is optional, as a stream may read as no text under any reading. Both checks stop
    // the test before values are used that would make the rest meaningless.
    ASSERT_TRUE(core);
    ASSERT_EQ(core->reading, reading);

    const Finished text = scratch.run({"repair"}, broken);
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out, core->result.text + "\n");
    // The line on the reading comes before the repairs, because their digits are to be understood
    // in that reading.
    EXPECT_TRUE(text.err.starts_with("qex: gelesen in Versatz 1, invertiert, Gruppen umgekehrt\nqex: Ziffer "))
        << text.err;
    EXPECT_EQ(std::count(text.err.begin(), text.err.end(), '\n'), 3);

    // Whether the reading is found by repair or given through flags, the digits written are the
    // plain ones, so the decode below goes without flags in both cases.
    const std::vector<std::vector<std::string>> asked{
        {"repair", "--bits"}, {"repair", "--bits", "--offset", "1", "--invert", "--reverse-groups"}};
    for (const auto &arguments : asked) {
        const Finished bits = scratch.run(arguments, broken);
        EXPECT_EQ(bits.status, 0);
        EXPECT_EQ(scratch.run({"decode"}, bits.out).out, core->result.text + "\n");
    }

    // A stream in the plain reading says nothing of its reading, and one
    // that reads as no text is written as it came.
    EXPECT_FALSE(scratch.run({"repair"}, inLines(damagedGerman())).err.starts_with("qex: gelesen"));
    // Random digits look like text in no reading; repair must then change nothing and give just
    // what decode gives.
    const std::string noise = testing_support::randomDigits(30000, 9);
    EXPECT_EQ(scratch.run({"repair"}, noise).out, scratch.run({"decode"}, noise).out);
}

// The lines on the repairs are repair's output as much as the text: where
// standard error cannot take them the command fails, after the text; a
// temporary file it cannot make names the command.
TEST(QexRepair, FailsWhereItCannotWriteWhatItFound)
{
    const Scratch scratch;
    const std::string broken = inLines(damagedGerman());
    // Standard output works and only standard error is full. The text has to be complete all the
    // same, while the status tells a script that the account of the repairs was lost.
    const Finished full = scratch.run({"repair"}, broken, Setting{.errorToFullDevice = true});
    EXPECT_EQ(full.status, 2);
    EXPECT_EQ(full.out, repairDigits(damagedGerman()).text + "\n");
    // The same full device does no harm to a stream without damage, since nothing is written to
    // standard error there.
    EXPECT_EQ(scratch.run({"repair"}, inLines(writtenUnder(GermanText, {})), Setting{.errorToFullDevice = true}).status,
              0);

    // Noise is held until the end before its reading is known: more than
    // memory holds goes to a temporary file.
    const std::string noise = testing_support::randomDigits(2 * (std::size_t{1} << 20U), 4);
    // Two mebi of random digits, 2,097,152, are enough to need the temporary file, whose folder
    // does not exist here. The command must fail with status 2 and name the folder and itself.
    const Finished nowhere =
        scratch.run({"repair", "--format", "json"}, noise, Setting{.temporaryFolder = scratch.folder() + "/missing"});
    EXPECT_EQ(nowhere.status, 2);
    EXPECT_EQ(nowhere.err, "qex: Zwischendatei für repair lässt sich in „" + scratch.folder() +
                               "/missing“ nicht anlegen: Datei oder Verzeichnis nicht gefunden\n");
}

TEST(QexRepair, ShortAndEmptyInputsAsDecodeHandlesThem)
{
    const Scratch scratch;
    const struct {
        std::string input;
        std::string out;
        std::string err;
    } cases[] = {
        {"", "\n", ""},
        {"0 1 1", "\n", "qex: 3 Ziffern nach der letzten vollständigen Fünfergruppe nicht dekodiert\n"},
        {"00001 1", "A\n", "qex: eine Ziffer nach der letzten vollständigen Fünfergruppe nicht dekodiert\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.input);
        const Finished repaired = scratch.run({"repair"}, c.input);
        EXPECT_EQ(repaired.status, 0);
        EXPECT_EQ(repaired.out, c.out);
        // The note on digits left over is taken from a run of decode on the same input, so both
        // commands have to word it alike.
        EXPECT_EQ(repaired.err, scratch.run({"decode"}, c.input).err);
    }
    const Finished missing = scratch.run({"repair", scratch.folder() + "/missing"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err.find("lässt sich nicht öffnen"), std::string::npos);
}

// The hostile inputs give what the core gives on their digits.
TEST(QexHostileInput, ScanAndRepairGiveTheCoresResult)
{
    const Scratch scratch;
    for (const auto &input : testing_support::hostileInputs()) {
        SCOPED_TRACE(input.name);
        std::string digits;
        // Picks the digits out of the raw bytes first, because repairDigits and scanDigits are
        // given digits, while the command gets the bytes as they are.
        appendBitDigits(std::string_view(input.bytes), digits);
        const RepairResult core = repairDigits(digits);
        const Finished repaired = scratch.run({"repair", "--format=json"}, input.bytes);
        EXPECT_EQ(repaired.status, 0);
        // The comparison ends after the text; the list of repairs that follows is not looked at
        // here.
        EXPECT_TRUE(repaired.out.starts_with("{\"text\": \"" + core.text + "\","));
        const Finished scanned = scratch.run({"scan", "--format=json"}, input.bytes);
        EXPECT_EQ(scanned.status, 0);
        const auto ranking = scanDigits(digits);
        // The text goes through jsonString, since under some alphabets it may hold line breaks or
        // quotes that JSON has to escape. Only the reading ranked first is compared.
        EXPECT_NE(scanned.out.find("\"text\": " + cli::jsonString(ranking.front().text) + "}"), std::string::npos);
    }
}

// The commands that read streams take a picture wherever they take a file,
// standard input included, and give what they give for the digits on it.
TEST(QexPictures, EveryStreamCommandReadsAPictureAsItsDigits)
{
    const Scratch scratch;
    std::string bits = scratch.run({"encode"}, "DIE ZIFFERN KOMMEN VON EINEM BILDSCHIRMFOTO\n").out;
    // A group takes six characters with its separator, so group n ends at n * 6 - 1. Each sixth
    // separator becomes a line break and the others blanks, which gives lines of six groups
    // instead of eleven: index 5 is a blank, index 35 a line break. The digits themselves stay as
    // they are.
    for (std::size_t group = 1; group * 6 <= bits.size(); ++group)
        bits[group * 6 - 1] = group % 6 == 0 ? '\n' : ' ';
    bits.back() = '\n';
    const std::string picture = picture::drawnPicture({"", "DejaVu Sans", 20, true, 0.0}, bits);
    const std::string pictureFile = scratch.file("foto.png", picture);
    for (const std::vector<std::string> &command :
         std::vector<std::vector<std::string>>{{"decode"}, {"tally"}, {"scan"}, {"repair"}, {"repair", "--json"}}) {
        // The same command on the digits as text sets what to expect, down to the messages on
        // standard error, so a picture must leave no trace of its own in the results.
        const Finished fromText = scratch.run(command, bits);
        const Finished fromPicture = scratch.run(command, picture);
        EXPECT_EQ(fromPicture.status, fromText.status) << command[0];
        EXPECT_EQ(fromPicture.out, fromText.out) << command[0];
        EXPECT_EQ(fromPicture.err, fromText.err) << command[0];
    }
    // Pictures and plain digits may be mixed within one stream. For comparison the digits are
    // given three times over on standard input; the first "-" reads them to the end, and the other
    // two find nothing more.
    const Finished twice = scratch.run({"decode", pictureFile, "-", pictureFile}, bits);
    EXPECT_EQ(twice.out, scratch.run({"decode", "-", "-", "-"}, bits + bits + bits).out);

    // Half of the file still begins like a picture, so it must be refused as an incomplete one and
    // not be searched for digits as if it were text.
    const std::string cut = scratch.file("cut.png", picture.substr(0, picture.size() / 2));
    const Finished broken = scratch.run({"repair", cut});
    EXPECT_EQ(broken.status, 2);
    EXPECT_EQ(broken.out, "");
    EXPECT_EQ(broken.err, "qex: „" + cut + "“: das Bild ist unvollständig: die Datei endet vor dem Ende des Bildes\n");
}

// Reading pictures is tested in picture/tests/; here, that qex goes on past a
// picture without digits, names each, and ends with 2.
TEST(QexOcr, NamesEachFileWithoutDigitsAndReadsOn)
{
    const Scratch scratch;
    const std::string text = scratch.file("bits.txt", "00000 11111\n");
    // The length is given because the bytes include zeros, at which a string made from the bare
    // literal would end. The 16 bytes are the eight of the PNG signature, the four of a length and
    // the name IHDR; the header's contents are missing.
    const std::string cut = scratch.file("cut.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16));
    const Finished finished = scratch.run({"ocr", text, cut});
    EXPECT_EQ(finished.status, 2);
    EXPECT_EQ(finished.out, "");
    // Both files are named in the order given, so the first failure does not end the run. The text
    // file is refused although it holds digits: ocr, unlike the commands for streams, takes
    // nothing but pictures.
    EXPECT_EQ(finished.err, "qex: „" + text +
                                "“: kein Bild in einem bekannten Format (PNG, JPEG, TIFF, GIF, BMP, WebP, PNM)\n"
                                "qex: „" +
                                cut + "“: das Bild ist beschädigt: sein Kopf ist nicht lesbar\n");
    // ocr has no option for an alphabet, so asking for one is a mistake in the call and ends with
    // 2.
    EXPECT_EQ(scratch.run({"ocr", "--alphabet", "ita2"}).status, 2);
}

} // namespace
} // namespace qex
