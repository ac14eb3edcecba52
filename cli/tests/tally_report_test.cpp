// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "cli/tally_report.h"

#include "cli/command_support.h"

#include <gtest/gtest.h>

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
