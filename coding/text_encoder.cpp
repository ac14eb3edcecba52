#include "text_encoder.h"

#include "symbol_code_table.h"

#include <array>

namespace qex {
namespace {

constexpr std::uint8_t NoSymbol = 0xFF;
constexpr char32_t ByteOrderMark = 0xFEFF;

// The code value of each ASCII character that stands for one symbol: itself,
// upper-cased, or a blank for LF and tab. A CR waits in the encoder for its LF.
constexpr std::array<std::uint8_t, 128> AsciiCodeValues = [] {
    std::array<std::uint8_t, 128> values{};
    values.fill(NoSymbol);
    for (const SymbolCode &row : SymbolCodeTable) {
        const auto symbol = static_cast<unsigned char>(row.outputSymbol);
        values[symbol] = row.value;
        if (symbol >= 'A' && symbol <= 'Z')
            values[symbol - 'A' + 'a'] = row.value;
    }
    values['\t'] = values[' '];
    values['\n'] = values[' '];
    return values;
}();

// The two letters that spell out an umlaut or sharp s, either case.
[[nodiscard]] std::optional<std::string_view> spelledOut(char32_t c) noexcept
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

} // namespace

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
    for (const char byteChar : utf8) {
        const auto byte = static_cast<unsigned char>(byteChar);
        if (continuationsDue_ > 0) {
            if ((byte & 0xC0U) != 0x80U)
                return faultHere(EncodingFault::Kind::InvalidUtf8, 0);
            partial_ = (partial_ << 6U) | (byte & 0x3FU);
            if (--continuationsDue_ > 0)
                continue;
            // Overlong forms, surrogates and code points beyond Unicode are not UTF-8.
            if (partial_ < smallest_ || (partial_ >= 0xD800 && partial_ <= 0xDFFF) || partial_ > 0x10FFFF)
                return faultHere(EncodingFault::Kind::InvalidUtf8, 0);
            if (auto fault = encodeCharacter(partial_, codeValues))
                return fault;
        } else if (byte < 0x80U) {
            if (auto fault = encodeCharacter(byte, codeValues))
                return fault;
        } else if ((byte & 0xE0U) == 0xC0U) {
            partial_ = byte & 0x1FU;
            continuationsDue_ = 1;
            smallest_ = 0x80;
        } else if ((byte & 0xF0U) == 0xE0U) {
            partial_ = byte & 0x0FU;
            continuationsDue_ = 2;
            smallest_ = 0x800;
        } else if ((byte & 0xF8U) == 0xF0U) {
            partial_ = byte & 0x07U;
            continuationsDue_ = 3;
            smallest_ = 0x10000;
        } else {
            return faultHere(EncodingFault::Kind::InvalidUtf8, 0);
        }
    }
    return std::nullopt;
}

std::optional<EncodingFault> TextEncoder::finish() const
{
    if (continuationsDue_ > 0)
        return faultHere(EncodingFault::Kind::InvalidUtf8, 0);
    if (afterCarriageReturn_)
        return EncodingFault{EncodingFault::Kind::NotEncodable, U'\r', line_, column_ - 1};
    return std::nullopt;
}

void GroupLineWriter::append(std::span<const std::uint8_t> codeValues, std::string &out)
{
    for (const std::uint8_t value : codeValues) {
        if (groupsInLine_ > 0)
            out.push_back(' ');
        out.append(SymbolCodeTable[value & (SymbolCount - 1)].codeText); // rows are in code order
        if (++groupsInLine_ == GroupsPerLine) {
            out.push_back('\n');
            groupsInLine_ = 0;
        }
    }
}

void GroupLineWriter::finish(std::string &out)
{
    if (groupsInLine_ > 0)
        out.push_back('\n');
    groupsInLine_ = 0;
}

} // namespace qex
