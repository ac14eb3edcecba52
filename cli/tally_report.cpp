// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "cli/tally_report.h"

#include "cli/command_support.h"

#include "rules/utf8.h"

#include <algorithm>
#include <array>

namespace qex::cli {
namespace {

// Turns symbol counts into text in one of three formats. tallyReport builds one array of rows,
// ordered by code value, and gives it to table, csv or json, so the formats share their content
// and differ only in layout. The header names serve as column titles in the first two and as
// object keys in the third.
constexpr std::array<std::string_view, 4> Headers{"Index", "Zeichen", "Anzahl", "Binär"};

// Numbers are already text here, so the renderers only place them. The code is a view into
// SymbolCodeTable's text, not a copy.
struct Row {
    std::string index;
    std::string label;
    std::string count;
    std::string_view code;
};

// A telegraph code names both its meanings where the shifts differ: "A/-".
[[nodiscard]] std::string labelOf(Alphabet alphabet, std::uint8_t code)
{
    std::string label(meaningOf(alphabet, Shift::Letters, code).label);
    // Without shifts the Letters meaning is the whole label. With them, a code that means the same
    // in both shifts is still named once.
    if (hasShifts(alphabet)) {
        const std::string_view figure = meaningOf(alphabet, Shift::Figures, code).label;
        if (figure != label)
            label += "/" + std::string(figure);
    }
    return label;
}

// Rows are placed by code value, not by position in SymbolCodeTable, and the counts are looked up
// by the same value. Value 0 therefore becomes the first row with Index 1, and value 31 the last
// with Index 32.
[[nodiscard]] std::array<Row, SymbolCount> rowsOf(const SymbolCounts &counts, Alphabet alphabet)
{
    std::array<Row, SymbolCount> rows;
    for (const SymbolCode &code : SymbolCodeTable)
        rows[code.value] = {std::to_string(code.value + 1), labelOf(alphabet, code.value),
                            std::to_string(counts[code.value]), code.codeText};
    return rows;
}

// Characters, not bytes, so that "Binär" lines up.
[[nodiscard]] std::size_t displayWidth(std::string_view utf8)
{
    // Counts the bytes that begin a character: "Binär" takes six bytes in UTF-8 but has a width of
    // 5.
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), beginsCharacter));
}

void appendPadded(std::string &out, std::string_view text, std::size_t width, bool alignRight)
{
    // The min keeps the unsigned subtraction from wrapping round when the text is wider than the
    // column; such text gets no padding and is not cut. In a column of width 5, "A" gets four
    // spaces.
    const std::string padding(width - std::min(width, displayWidth(text)), ' ');
    out += alignRight ? padding + std::string(text) : std::string(text) + padding;
}

[[nodiscard]] std::string table(const std::array<Row, SymbolCount> &rows)
{
    // Widths must be known before the first line is written, so all rows are measured first,
    // starting from the headers as the minimum.
    std::array<std::size_t, 4> widths{};
    for (std::size_t column = 0; column < Headers.size(); ++column)
        widths[column] = displayWidth(Headers[column]);
    for (const Row &row : rows) {
        // Index and count are plain digits, so their byte length is their width; only labels need
        // counting by character.
        widths[0] = std::max(widths[0], row.index.size());
        widths[1] = std::max(widths[1], displayWidth(row.label));
        widths[2] = std::max(widths[2], row.count.size());
    }
    const auto appendLine = [&](std::string &out, std::array<std::string_view, 4> cells) {
        appendPadded(out, cells[0], widths[0], true);
        out += "  ";
        appendPadded(out, cells[1], widths[1], false);
        out += "  ";
        appendPadded(out, cells[2], widths[2], true);
        out += "  ";
        out += cells[3]; // the last column needs no padding
        out += '\n';
    };
    std::string out;
    appendLine(out, Headers);
    for (const Row &row : rows)
        appendLine(out, {row.index, row.label, row.count, row.code});
    return out;
}

[[nodiscard]] std::string csv(const std::array<Row, SymbolCount> &rows)
{
    std::string out;
    const auto appendLine = [&](std::array<std::string_view, 4> cells) {
        // Each cell passes through csvField, headers included, because a label may itself be a
        // comma or a quote.
        for (std::size_t i = 0; i < cells.size(); ++i)
            out += (i > 0 ? "," : "") + csvField(cells[i]);
        out += "\r\n";
    };
    appendLine(Headers);
    for (const Row &row : rows)
        appendLine({row.index, row.label, row.count, row.code});
    return out;
}

// Index and count go in bare and so become JSON numbers; label and code become strings. The comma
// is left out after the last row, where JSON allows none.
[[nodiscard]] std::string json(const std::array<Row, SymbolCount> &rows)
{
    std::string out = "[\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row &row = rows[i];
        out += "  {" + jsonString(Headers[0]) + ": " + row.index + ", " + jsonString(Headers[1]) + ": " +
               jsonString(row.label) + ", " + jsonString(Headers[2]) + ": " + row.count + ", " +
               jsonString(Headers[3]) + ": " + jsonString(row.code) + "}" + (i + 1 < rows.size() ? ",\n" : "\n");
    }
    return out + "]\n";
}

} // namespace

// Text without special characters comes back unchanged. A,B becomes "A,B" and a"b becomes "a""b".
std::string csvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string out = "\"";
    for (const char c : text)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string tallyReport(const SymbolCounts &counts, TallyFormat format, Alphabet alphabet)
{
    const auto rows = rowsOf(counts, alphabet);
    switch (format) {
    case TallyFormat::Csv: return csv(rows);
    case TallyFormat::Json: return json(rows);
    // Leaves the switch for the return below it, so that the function ends in a return whatever
    // value the format holds.
    case TallyFormat::Table: break;
    }
    return table(rows);
}

} // namespace qex::cli
