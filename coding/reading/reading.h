// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// A reading says how a stream was written: how many stray digits come before
// the first group, whether its digits are inverted, whether each group was
// written last digit first, and in which alphabet. Scan, repair and the decoding under a reading all
// turn a written group into a code value through the tables here, which are
// derived from the one symbol code table.
#pragma once

#include "rules/alphabets.h"
#include "rules/group_decoder.h"
#include "rules/symbol_code_table.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qex {

inline constexpr unsigned MaxOffset = GroupLength - 1;

struct Reading {
    unsigned offset = 0;   // leading digits skipped, 0 to 4
    bool inverted = false; // 0 and 1 swapped
    bool reversed = false; // each group read last digit first
    Alphabet alphabet = Alphabet::Qex;

    // 0 to 3: the four ways of turning a written group into a code.
    [[nodiscard]] constexpr unsigned transform() const noexcept { return (inverted ? 1U : 0U) | (reversed ? 2U : 0U); }
    [[nodiscard]] constexpr bool isPlain() const noexcept { return offset == 0 && !inverted && !reversed; }

    friend constexpr bool operator==(const Reading &, const Reading &) = default;
};

inline constexpr std::size_t ReadingCount = (MaxOffset + 1) * 4;
inline constexpr std::size_t TransformCount = 4;

// All 20 readings of an alphabet: offsets in order, each plain, inverted,
// reversed, both.
[[nodiscard]] constexpr std::array<Reading, ReadingCount> allReadings(Alphabet alphabet = Alphabet::Qex) noexcept
{
    std::array<Reading, ReadingCount> readings{};
    for (std::size_t i = 0; i < ReadingCount; ++i)
        readings[i] = {static_cast<unsigned>(i / 4), (i & 1U) != 0, (i & 2U) != 0, alphabet};
    return readings;
}

// [transform][written group, first digit in the highest bit] → code value.
inline constexpr std::array<std::array<std::uint8_t, SymbolCount>, TransformCount> CodeValueUnder = [] {
    std::array<std::array<std::uint8_t, SymbolCount>, TransformCount> values{};
    for (unsigned transform = 0; transform < TransformCount; ++transform) {
        for (unsigned written = 0; written < SymbolCount; ++written) {
            std::array<char, GroupLength> digits{};
            for (unsigned i = 0; i < GroupLength; ++i) {
                const unsigned at = (transform & 2U) != 0 ? GroupLength - 1 - i : i;
                const unsigned bit = (written >> (GroupLength - 1 - at)) & 1U;
                digits[i] = static_cast<char>('0' + (bit ^ (transform & 1U)));
            }
            // Every five binary digits are a group of the table.
            values[transform][written] = *lookUpGroup(std::string_view(digits.data(), digits.size()));
        }
    }
    return values;
}();

// The code value that a group of five cleaned digits reads as under
// `transform`.
[[nodiscard]] constexpr std::uint8_t codeValueUnder(unsigned transform, std::string_view group) noexcept
{
    return CodeValueUnder[transform][lookUpGroup(group).value_or(0)];
}

// The last `count` bits of `bits` as digits, the highest first.
[[nodiscard]] inline std::string digitText(unsigned bits, unsigned count)
{
    std::string text;
    for (unsigned i = count; i-- > 0;)
        text.push_back(((bits >> i) & 1U) != 0 ? '1' : '0');
    return text;
}

// The written group that reads as `codeValue` under `transform`.
inline constexpr std::array<std::array<std::uint8_t, SymbolCount>, TransformCount> WrittenGroupOf = [] {
    std::array<std::array<std::uint8_t, SymbolCount>, TransformCount> groups{};
    for (unsigned transform = 0; transform < TransformCount; ++transform) {
        for (unsigned written = 0; written < SymbolCount; ++written)
            groups[transform][CodeValueUnder[transform][written]] = static_cast<std::uint8_t>(written);
    }
    return groups;
}();

// Turns digits written under a reading into the digits that the plain
// reading reads the same way: the offset's digits dropped, 0 and 1 swapped
// if inverted, each group turned round if read last digit first. Streaming:
// a group to be turned round waits until it is whole.
class PlainDigits {
public:
    explicit PlainDigits(Reading reading)
        : reading_(reading)
    {
    }

    void feed(std::string_view digits, std::string &plain);
    // Ends the stream: the digits of an unfinished last group, which no
    // reading reads, follow as they came (swapped if inverted).
    void finish(std::string &plain);

    // Digits of an unfinished group held here: 0 to 4.
    [[nodiscard]] std::size_t heldDigits() const noexcept { return groupLength_; }
    // Leading digits skipped so far, up to the reading's offset.
    [[nodiscard]] unsigned skippedDigits() const noexcept { return skipped_; }

private:
    Reading reading_;
    unsigned skipped_ = 0;
    std::array<char, GroupLength> group_{}; // in the order the digits came
    std::size_t groupLength_ = 0;
};

// Whole digits in the plain reading, finished.
[[nodiscard]] std::string plainDigitsOf(std::string_view digits, Reading reading);

// Decodes cleaned digits under a reading, streaming: the offset's digits are
// skipped, every whole group after them is read as the reading says, and
// digits of an unfinished group wait for the next piece.
class ReadingDecoder {
public:
    explicit ReadingDecoder(Reading reading)
        : plain_(reading)
    {
    }

    void feed(std::string_view digits, std::string &text);

    [[nodiscard]] const SymbolCounts &counts() const noexcept { return decoder_.counts(); }
    // Digits after the last whole group, not decoded: 0 to 4.
    [[nodiscard]] std::size_t pendingDigits() const noexcept { return plain_.heldDigits() + decoder_.pendingDigits(); }
    // Leading digits skipped so far, up to the reading's offset.
    [[nodiscard]] unsigned skippedDigits() const noexcept { return plain_.skippedDigits(); }

private:
    PlainDigits plain_;
    GroupDecoder decoder_;
    std::string plainDigits_;
};

// The text of whole digits under a reading.
[[nodiscard]] std::string decodeUnder(std::string_view digits, Reading reading);

} // namespace qex
