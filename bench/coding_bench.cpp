// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Throughput of the core on inputs shaped like the sample: cleaning raw text,
// decoding the cleaned digits with the tally.
#include "rules/cleaning.h"
#include "fast/fast_path.h"
#include "testing/sample_shaped.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <type_traits>

namespace {

constexpr std::int64_t KiB = 1024;
constexpr std::int64_t MiB = 1024 * KiB;

std::string digitsOnly(const std::string &raw)
{
    std::string digits;
    qex::fast::appendBitDigits(raw, digits);
    return digits;
}

// Bytes as the command line reads them, through the fast path; UTF-16 as the
// window holds its text, by the rules.
template <typename Char>
void clean(benchmark::State &state)
{
    const std::string raw = qex::testing_support::sampleShapedBytes(static_cast<std::size_t>(state.range(0)));
    const std::basic_string<Char> input(raw.begin(), raw.end());
    // One untimed pass, so that the timed ones write to memory already mapped.
    std::string digits = digitsOnly(raw);
    for (auto _ : state) {
        digits.clear();
        if constexpr (std::is_same_v<Char, char>)
            qex::fast::appendBitDigits(input, digits);
        else
            qex::appendBitDigits(std::basic_string_view<Char>(input), digits);
        benchmark::DoNotOptimize(digits.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Bytes here are cleaned digits, so the figure compares with the cleaning's.
void decodeDigits(benchmark::State &state)
{
    const std::string digits = digitsOnly(qex::testing_support::sampleShapedBytes(static_cast<std::size_t>(state.range(0))));
    std::string text;
    qex::GroupDecoder().feed(digits, text);
    for (auto _ : state) {
        qex::GroupDecoder decoder;
        text.clear();
        decoder.feed(digits, text);
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(decoder.counts());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(digits.size()));
}

// Both steps in one pass over raw bytes, as the command line runs them.
void cleanAndDecode(benchmark::State &state)
{
    const std::string raw = qex::testing_support::sampleShapedBytes(static_cast<std::size_t>(state.range(0)));
    std::string text;
    qex::GroupDecoder warmUp;
    qex::fast::cleanAndFeed(warmUp, raw, text);
    for (auto _ : state) {
        qex::GroupDecoder decoder;
        text.clear();
        qex::fast::cleanAndFeed(decoder, raw, text);
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(decoder.counts());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void sizesFrom1KiBTo64MiB(benchmark::internal::Benchmark *benchmark)
{
    benchmark->RangeMultiplier(8)->Range(KiB, 64 * MiB)->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK_TEMPLATE(clean, char)->Apply(sizesFrom1KiBTo64MiB);
BENCHMARK_TEMPLATE(clean, char16_t)->Apply(sizesFrom1KiBTo64MiB);
BENCHMARK(decodeDigits)->Apply(sizesFrom1KiBTo64MiB);
BENCHMARK(cleanAndDecode)->Apply(sizesFrom1KiBTo64MiB);

BENCHMARK_MAIN();
