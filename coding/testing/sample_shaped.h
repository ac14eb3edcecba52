// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Streams shaped like the window's sample, of random symbols: tests and
// benchmarks of both front ends take their large inputs from here.
#pragma once

#include "rules/symbol_code_table.h"
#include "rules/text_encoder.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace qex::testing_support {

// Six bytes a group (its digits and a blank), 11 groups a line, so blocks of
// a power of two in size end inside groups.
[[nodiscard]] inline std::string sampleShapedGroups(std::size_t groupCount, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<unsigned> value(0, SymbolCount - 1);
    std::vector<std::uint8_t> values(groupCount);
    for (std::uint8_t &v : values)
        v = static_cast<std::uint8_t>(value(random));
    std::string lines;
    GroupLineWriter writer(GroupLineWriter::LineEnd::AfterBlank);
    writer.append(values, lines);
    writer.finish(lines);
    return lines;
}

// The same, cut to `size` bytes.
[[nodiscard]] inline std::string sampleShapedBytes(std::size_t size, unsigned seed = 2026)
{
    std::string text = sampleShapedGroups(size / (GroupLength + 1) + 1, seed);
    text.resize(size);
    return text;
}

} // namespace qex::testing_support
