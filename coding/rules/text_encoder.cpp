// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "rules/text_encoder.h"

#include "rules/symbol_code_table.h"

#include <array>
#include <stdexcept>

namespace qex {
namespace {

constexpr std::uint8_t NoSymbol = 0xFF;
constexpr char32_t ByteOrderMark = 0xFEFF;

// The code value of each ASCII character that stands for one symbol: itself,
// upper-cased, or a blank for LF and tab. A CR waits in the encoder for its LF.
constexpr std::array<std::uint8_t, 128> AsciiCodeValues = [] {
    std::array<std::uint8_t, 128> values{};
    for (unsigned c = 0; c < values.size(); ++c) {
        const unsigned upper = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
        values[c] = codeValueOf(static_cast<char>(upper)).value_or(NoSymbol);
    }
    values['\t'] = values[' '];
    values['\n'] = values[' '];
    return values;
}();

} // namespace

std::optional<std::string_view> spelledOut(char32_t c) noexcept
{
    switch (c) {
    case U'Ä':
    case U'ä': return "AE";
    case U'Ö':
    case U'ö': return "OE";
    case U'Ü':
    case U'ü': return "UE";
    case U'ß':
    case U'ẞ': return "SS";
    default: return std::nullopt;
    }
}

EncodingFault TextEncoder::faultHere(EncodingFault::Kind kind, char32_t c) const
{
    // Bytes that are no character are no LF either, so a CR waiting for its
    // LF is the first fault.
    if (kind == EncodingFault::Kind::InvalidUtf8 && afterCarriageReturn_)
        return {EncodingFault::Kind::NotEncodable, U'\r', line_, column_ - 1};
    return {kind, c, line_, column_};
}

std::optional<EncodingFault> TextEncoder::encodeCharacter(char32_t c, std::vector<std::uint8_t> &codeValues)
{
    // Editors on Windows start UTF-8 files with a byte-order mark; it marks
    // the encoding and is no character of the text.
    const bool first = atStart_;
    atStart_ = false;
    if (first && c == ByteOrderMark)
        return std::nullopt;

    if (afterCarriageReturn_) {
        afterCarriageReturn_ = false;
        if (c != U'\n') {
            --column_; // the fault is the CR's
            return faultHere(EncodingFault::Kind::NotEncodable, U'\r');
        }
    } else if (c == U'\r') {
        afterCarriageReturn_ = true;
        ++column_;
        return std::nullopt;
    }

    if (c < AsciiCodeValues.size() && AsciiCodeValues[c] != NoSymbol) {
        codeValues.push_back(AsciiCodeValues[c]);
    } else if (const auto letters = spelledOut(c)) {
        for (const char letter : *letters)
            codeValues.push_back(AsciiCodeValues[static_cast<unsigned char>(letter)]);
    } else {
        return faultHere(EncodingFault::Kind::NotEncodable, c);
    }

    if (c == U'\n') {
        ++line_;
        column_ = 1;
    } else {
        ++column_;
    }
    return std::nullopt;
}

std::optional<EncodingFault> TextEncoder::feed(std::string_view utf8, std::vector<std::uint8_t> &codeValues)
{
    for (const char byte : utf8) {
        switch (utf8_.take(static_cast<unsigned char>(byte))) {
        case Utf8Decoder::Step::Incomplete: break;
        case Utf8Decoder::Step::Invalid: return faultHere(EncodingFault::Kind::InvalidUtf8, 0);
        case Utf8Decoder::Step::Complete:
            if (auto fault = encodeCharacter(utf8_.character(), codeValues))
                return fault;
            break;
        }
    }
    return std::nullopt;
}

std::optional<EncodingFault> TextEncoder::finish() const
{
    if (utf8_.insideCharacter())
        return faultHere(EncodingFault::Kind::InvalidUtf8, 0);
    if (afterCarriageReturn_)
        return EncodingFault{EncodingFault::Kind::NotEncodable, U'\r', line_, column_ - 1};
    return std::nullopt;
}

void GroupLineWriter::append(std::span<const std::uint8_t> codeValues, std::string &out)
{
    for (const std::uint8_t value : codeValues)
        appendGroup(SymbolCodeTable[value % SymbolCount].codeText, out);
}

void GroupLineWriter::finish(std::string &out)
{
    if (groupsInLine_ > 0)
        out.push_back('\n');
    groupsInLine_ = 0;
}

std::string groupLinesOf(std::string_view utf8, GroupLineWriter::LineEnd lineEnd)
{
    TextEncoder encoder;
    std::vector<std::uint8_t> values;
    auto fault = encoder.feed(utf8, values);
    if (!fault)
        fault = encoder.finish();
    if (fault) {
        throw std::invalid_argument("text not encodable at line " + std::to_string(fault->line) + ", column " +
                                    std::to_string(fault->column));
    }
    std::string lines;
    GroupLineWriter writer(lineEnd);
    writer.append(values, lines);
    writer.finish(lines);
    return lines;
}

} // namespace qex
