// Benchmark input shaped like the sample: random groups of five, a blank
// between groups, 11 groups a line, as the coding library lays them out.
#pragma once

#include "coding/symbol_code_table.h"
#include "coding/text_encoder.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

[[nodiscard]] inline std::string sampleShaped(std::size_t size)
{
    constexpr std::size_t BytesPerGroup = qex::GroupLength + 1;
    std::mt19937 random(2026);
    std::vector<std::uint8_t> values(size / BytesPerGroup + 1);
    for (std::uint8_t &value : values)
        value = static_cast<std::uint8_t>(random() % qex::SymbolCount);
    std::string text;
    qex::GroupLineWriter lines;
    lines.append(values, text);
    lines.finish(text);
    text.resize(size);
    return text;
}
