// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "cli/tally_report.h"

#include "cli/command_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace qex::cli {
namespace {

std::vector<std::string> linesOf(const std::string &text, char end = '\n')
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line, end);)
        lines.push_back(line);
    return lines;
}

SymbolCounts someCounts()
{
    SymbolCounts counts{};
    counts[0] = 12;
    counts[1] = 1234567;
    counts[28] = 3; // ","
    return counts;
}

TEST(TallyReport, CsvQuotesTheCommaAndEndsLinesWithCrLf)
{
    const std::string csv = tallyReport(someCounts(), TallyFormat::Csv);
    const auto lines = linesOf(csv);
    ASSERT_EQ(lines.size(), 33U);
    EXPECT_EQ(lines[0], "Index,Zeichen,Anzahl,Binär\r");
    EXPECT_EQ(lines[1], "1,SPACE,12,00000\r");
    EXPECT_EQ(lines[2], "2,A,1234567,00001\r");
    EXPECT_EQ(lines[29], "29,\",\",3,11100\r");
    EXPECT_EQ(lines[32], "32,#,0,11111\r");
}

TEST(TallyReport, JsonHasOneObjectPerCodeWithNumbersAsNumbers)
{
    const auto lines = linesOf(tallyReport(someCounts(), TallyFormat::Json));
    ASSERT_EQ(lines.size(), 34U);
    EXPECT_EQ(lines[0], "[");
    EXPECT_EQ(lines[1], R"(  {"Index": 1, "Zeichen": "SPACE", "Anzahl": 12, "Binär": "00000"},)");
    EXPECT_EQ(lines[29], R"(  {"Index": 29, "Zeichen": ",", "Anzahl": 3, "Binär": "11100"},)");
    EXPECT_EQ(lines[32], R"(  {"Index": 32, "Zeichen": "#", "Anzahl": 0, "Binär": "11111"})");
    EXPECT_EQ(lines[33], "]");
}

TEST(TallyReport, TableAlignsItsColumnsToTheWidestCell)
{
    const auto lines = linesOf(tallyReport(someCounts(), TallyFormat::Table));
    ASSERT_EQ(lines.size(), 33U);
    EXPECT_EQ(lines[0], "Index  Zeichen   Anzahl  Binär");
    EXPECT_EQ(lines[1], "    1  SPACE         12  00000");
    EXPECT_EQ(lines[2], "    2  A        1234567  00001");
    EXPECT_EQ(lines[32], "   32  #              0  11111");
}

TEST(TallyReport, LabelsTheCodesOfTheAlphabetAskedInEveryFormat)
{
    const struct {
        Alphabet alphabet;
        std::uint8_t code;
        std::string label;
    } cases[] = {
        {Alphabet::Ita2, 24, "A/-"},       {Alphabet::Ita2, 18, "D/WRU"},  {Alphabet::Ita2, 26, "J/BEL"},
        {Alphabet::Ita2, 5, "H/national"}, {Alphabet::Ita2, 31, "LTRS"},   {Alphabet::Ita2, 27, "FIGS"},
        {Alphabet::Ita2, 2, "CR"},         {Alphabet::Ita2, 4, "SP"},      {Alphabet::Ita2, 0, "NUL"},
        {Alphabet::UsTty, 18, "D/$"},      {Alphabet::UsTty, 17, "Z/\""},  {Alphabet::A0, 25, "Z"},
        {Alphabet::A0, 26, "—"},        {Alphabet::Bacon24, 24, "—"}, {Alphabet::Qex, 0, "SPACE"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const std::string index = std::to_string(c.code + 1);
        const std::string count = std::to_string(someCounts()[c.code]);
        const std::string binary(SymbolCodeTable[c.code].codeText);
        EXPECT_EQ(linesOf(tallyReport(someCounts(), TallyFormat::Csv, c.alphabet))[c.code + 1U],
                  index + "," + csvField(c.label) + "," + count + "," + binary + "\r");
        EXPECT_NE(tallyReport(someCounts(), TallyFormat::Json, c.alphabet)
                      .find("{\"Index\": " + index + ", \"Zeichen\": " + jsonString(c.label) + ", "),
                  std::string::npos);
        const std::string row = linesOf(tallyReport(someCounts(), TallyFormat::Table, c.alphabet))[c.code + 1U];
        EXPECT_NE(row.find("  " + c.label + " "), std::string::npos) << row;
    }
}

// Characters, as a terminal shows them.
std::size_t displayWidth(std::string_view utf8)
{
    return static_cast<std::size_t>(std::count_if(
        utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0U) != 0x80U; }));
}

TEST(TallyReport, TableColumnsLineUpInEveryAlphabet)
{
    for (const Alphabet alphabet : Alphabets) {
        SCOPED_TRACE(nameOf(alphabet));
        const auto lines = linesOf(tallyReport(someCounts(), TallyFormat::Table, alphabet));
        ASSERT_EQ(lines.size(), 33U);
        // Every column is padded, and the last, Binär, is five wide in every line.
        for (const std::string &line : lines)
            EXPECT_EQ(displayWidth(line), displayWidth(lines[0])) << line;
    }
}

TEST(TallyReport, EscapesFieldsAndStrings)
{
    const struct {
        std::string_view text;
        std::string csv;
        std::string json;
    } cases[] = {
        {"A", "A", R"("A")"},
        {",", R"(",")", R"(",")"},
        {"say \"hi\"", R"("say ""hi""")", R"("say \"hi\"")"},
        {"a\nb", "\"a\nb\"", R"("a\nb")"},
        {"back\\slash\t", "back\\slash\t", R"("back\\slash\t")"},
        {std::string_view("\x01\0", 2), std::string("\x01\0", 2), R"("\u0001\u0000")"},
        {"Binär", "Binär", "\"Binär\""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(csvField(c.text), c.csv);
        EXPECT_EQ(jsonString(c.text), c.json);
    }
}

} // namespace
} // namespace qex::cli
