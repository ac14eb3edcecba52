// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "cli/arguments.h"

#include <gtest/gtest.h>

namespace qex::cli {
namespace {

// Checks parseArguments with tables of command lines and the results expected from them. Each test
// first asserts which alternative of the variant came back, an Invocation or a UsageError, and
// only then reads its fields. Accepted lines are compared field by field, refused ones by their
// whole message. The helper takes a vector by value so that a test can pass a braced list of words
// directly.
std::variant<Invocation, UsageError> parsed(std::vector<std::string_view> arguments)
{
    return parseArguments(arguments);
}

// Files keep their order, and options may stand between or after them. A single "-" is a file
// name, and after "--" even "-x" and "--help" are. When a format is given twice the last one wins:
// csv, then table, ends as Table. Asking for help keeps the command and the files already read.
TEST(Arguments, ReadsCommandFilesAndFormat)
{
    using Files = std::vector<std::string>;
    const struct {
        std::vector<std::string_view> arguments;
        Command command;
        Files files;
        TallyFormat format;
        bool help;
    } cases[] = {
        {{"decode"}, Command::Decode, {}, TallyFormat::Table, false},
        {{"decode", "a", "-", "b"}, Command::Decode, {"a", "-", "b"}, TallyFormat::Table, false},
        {{"encode", "--", "-x", "--help"}, Command::Encode, {"-x", "--help"}, TallyFormat::Table, false},
        {{"tally", "a", "--format", "json", "b"}, Command::Tally, {"a", "b"}, TallyFormat::Json, false},
        {{"tally", "--format=csv"}, Command::Tally, {}, TallyFormat::Csv, false},
        {{"tally", "--format=csv", "--format=table"}, Command::Tally, {}, TallyFormat::Table, false},
        {{"tally", "-h"}, Command::Tally, {}, TallyFormat::Table, true},
        {{"encode", "f", "--help"}, Command::Encode, {"f"}, TallyFormat::Table, true},
    };
    for (const auto &c : cases) {
        // Names the failing case by its second word, or by the first where the command stands
        // alone and there is no second.
        SCOPED_TRACE(c.arguments.size() > 1 ? c.arguments[1] : c.arguments[0]);
        const auto result = parsed(c.arguments);
        // Stops the test before std::get below could throw on the wrong alternative. The message
        // on the right is evaluated only when the assertion fails, and then the variant does hold
        // a UsageError.
        ASSERT_TRUE(std::holds_alternative<Invocation>(result)) << std::get<UsageError>(result).message;
        const Invocation &invocation = std::get<Invocation>(result);
        // The command is an optional, so a missing one compares unequal to the expected one and
        // fails here too.
        EXPECT_EQ(invocation.command, c.command);
        EXPECT_EQ(invocation.files, c.files);
        EXPECT_EQ(invocation.format, c.format);
        EXPECT_EQ(invocation.help, c.help);
        EXPECT_FALSE(invocation.version);
    }
}

// A Reading lists offset, invert and reversed groups in that order: "--offset 3 --invert" gives
// {3, true, false}. Without such options it equals the default {}. Flips are on unless
// "--no-flips" is given, whereas bits are off until asked for.
TEST(Arguments, ReadsReadingAndReportOptions)
{
    const struct {
        std::vector<std::string_view> arguments;
        Reading reading;
        // The same Plain value answers to two names: "text" for repair and "table" for scan. It is
        // also what a command line without "--format" yields.
        ReportFormat report;
        bool bits;
        bool flips;
    } cases[] = {
        {{"decode", "--offset", "3", "--invert", "f"}, {3, true, false}, ReportFormat::Plain, false, true},
        {{"tally", "--reverse-groups", "--offset=0"}, {0, false, true}, ReportFormat::Plain, false, true},
        {{"repair", "--offset=4", "--invert", "--reverse-groups", "--bits"},
         {4, true, true},
         ReportFormat::Plain,
         true,
         true},
        {{"repair", "--format", "json"}, {}, ReportFormat::Json, false, true},
        {{"repair", "--format=json", "--format=text"}, {}, ReportFormat::Plain, false, true},
        {{"repair", "--no-flips", "--bits"}, {}, ReportFormat::Plain, true, false},
        {{"scan", "--format=json"}, {}, ReportFormat::Json, false, true},
        {{"scan", "--format", "table"}, {}, ReportFormat::Plain, false, true},
    };
    for (const auto &c : cases) {
        // Every case here has at least two words, so the second can be read without a check.
        SCOPED_TRACE(c.arguments[1]);
        const auto result = parsed(c.arguments);
        ASSERT_TRUE(std::holds_alternative<Invocation>(result)) << std::get<UsageError>(result).message;
        const Invocation &invocation = std::get<Invocation>(result);
        EXPECT_EQ(invocation.reading, c.reading);
        EXPECT_EQ(invocation.report, c.report);
        EXPECT_EQ(invocation.bits, c.bits);
        EXPECT_EQ(invocation.flips, c.flips);
    }
}

// The alphabet option works with all five commands tried here, in both spellings, with a space or
// with "=". Given twice, the last one counts: a0, then qex, ends as Qex.
TEST(Arguments, ReadsTheAlphabetForEveryCommand)
{
    const struct {
        std::vector<std::string_view> arguments;
        // Empty means that no alphabet was named, which stays distinct from naming qex explicitly.
        // After "--" the word "--alphabet" is no longer an option, so that case expects an empty
        // value as well.
        std::optional<Alphabet> alphabet;
    } cases[] = {
        {{"decode", "f"}, std::nullopt},
        {{"decode", "--alphabet", "ita2", "f"}, Alphabet::Ita2},
        {{"tally", "--alphabet=us-tty", "--format", "json"}, Alphabet::UsTty},
        {{"encode", "--alphabet", "a0"}, Alphabet::A0},
        {{"scan", "--alphabet=bacon24"}, Alphabet::Bacon24},
        {{"repair", "--alphabet", "a0", "--alphabet", "qex"}, Alphabet::Qex},
        {{"decode", "--", "--alphabet", "ita2"}, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.front());
        const auto result = parsed(c.arguments);
        ASSERT_TRUE(std::holds_alternative<Invocation>(result)) << std::get<UsageError>(result).message;
        EXPECT_EQ(std::get<Invocation>(result).alphabet, c.alphabet);
    }
}

// Alone, "--help" sets the flag but no command, unlike "tally -h", which has both. runQex hands
// the empty command on to helpText.
TEST(Arguments, ProgramOptionsStandAlone)
{
    const auto help = parsed({"--help"});
    ASSERT_TRUE(std::holds_alternative<Invocation>(help));
    EXPECT_TRUE(std::get<Invocation>(help).help);
    EXPECT_FALSE(std::get<Invocation>(help).command);

    const auto version = parsed({"--version"});
    ASSERT_TRUE(std::holds_alternative<Invocation>(version));
    EXPECT_TRUE(std::get<Invocation>(version).version);
}

// Names are matched exactly and with case: "Decode", "CSV" and "ITA2" are refused, and
// "--formats=csv" does not pass for "--format". Options belong to commands, so "--invert" is
// unknown to scan although decode takes it. "--bits" and "--format json" are each valid for repair
// but refused together.
TEST(Arguments, RefusesWhatItDoesNotKnow)
{
    const struct {
        std::vector<std::string_view> arguments;
        // The wording tells apart a missing value and a wrong one. "--alphabet" as the last word
        // lacks its value, while "--alphabet=" has an empty one, which is refused as an unknown
        // alphabet. For "--offset", 5 and -1 lie just outside the range of 0 to 4.
        std::string message;
    } cases[] = {
        {{}, "kein Befehl angegeben"},
        {{"Decode"}, "unbekannter Befehl „Decode“"},
        {{"-x", "decode"}, "unbekannte Option „-x“"},
        {{"--help", "decode"}, "„--help“ steht allein"},
        {{"decode", "--format", "csv"}, "unbekannte Option „--format“"},
        {{"decode", "--version"}, "unbekannte Option „--version“"},
        {{"tally", "--formats=csv"}, "unbekannte Option „--formats=csv“"},
        {{"tally", "--format=CSV"}, "unbekanntes Format „CSV“ (table, csv oder json)"},
        {{"tally", "--format"}, "„--format“ braucht einen Wert (table, csv oder json)"},
        {{"scan", "--format", "csv"}, "unbekanntes Format „csv“ (table oder json)"},
        {{"repair", "--format=table"}, "unbekanntes Format „table“ (text oder json)"},
        {{"repair", "--format"}, "„--format“ braucht einen Wert (text oder json)"},
        {{"scan", "--invert"}, "unbekannte Option „--invert“"},
        {{"encode", "--offset", "1"}, "unbekannte Option „--offset“"},
        {{"decode", "--bits"}, "unbekannte Option „--bits“"},
        {{"scan", "--no-flips"}, "unbekannte Option „--no-flips“"},
        {{"decode", "--no-flips"}, "unbekannte Option „--no-flips“"},
        {{"repair", "--no-flips=1"}, "unbekannte Option „--no-flips=1“"},
        {{"decode", "--offset", "5"}, "„--offset“ braucht einen Wert von 0 bis 4, nicht „5“"},
        {{"tally", "--offset=-1"}, "„--offset“ braucht einen Wert von 0 bis 4, nicht „-1“"},
        {{"repair", "--offset"}, "„--offset“ braucht einen Wert (0 bis 4)"},
        {{"decode", "--offsets=1"}, "unbekannte Option „--offsets=1“"},
        {{"repair", "--bits", "--format", "json"}, "„--bits“ und „--format json“ schließen einander aus"},
        {{"decode", "--alphabet", "ITA2"}, "unbekanntes Alphabet „ITA2“ (qex, ita2, us-tty, a0 oder bacon24)"},
        {{"scan", "--alphabet="}, "unbekanntes Alphabet „“ (qex, ita2, us-tty, a0 oder bacon24)"},
        {{"tally", "--alphabet"}, "„--alphabet“ braucht einen Wert (qex, ita2, us-tty, a0 oder bacon24)"},
        {{"encode", "--alphabets=a0"}, "unbekannte Option „--alphabets=a0“"},
    };
    for (const auto &c : cases) {
        // Traced by message, because the first case has no words at all that could name it.
        SCOPED_TRACE(c.message);
        const auto result = parsed(c.arguments);
        ASSERT_TRUE(std::holds_alternative<UsageError>(result));
        EXPECT_EQ(std::get<UsageError>(result).message, c.message);
    }
}

} // namespace
} // namespace qex::cli
