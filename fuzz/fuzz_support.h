// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// What the fuzz targets share: a check that stops the run so libFuzzer
// records the input, and the cutting of an input into fuzzer-chosen pieces.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace qex::fuzz {

inline void require(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "qex fuzz: %s\n", what);
        std::abort();
    }
}

// Piece lengths, used in turn. Taken from the end of the input, so that a
// seed's text stays at its start where it can be read.
using PieceLengths = std::array<std::uint8_t, 3>;

[[nodiscard]] inline PieceLengths consumePieceLengths(FuzzedDataProvider &provider)
{
    PieceLengths lengths{};
    for (std::uint8_t &length : lengths)
        length = provider.ConsumeIntegral<std::uint8_t>();
    return lengths;
}

// Calls `usePiece` on consecutive pieces of `whole`. Empty pieces are meant:
// feeding nothing must change nothing. Lengths that are all zero would never
// get anywhere, so they give one piece.
template <typename Unit, typename UsePiece>
void forEachPiece(std::basic_string_view<Unit> whole, const PieceLengths &lengths, UsePiece usePiece)
{
    const bool getsAnywhere = std::any_of(lengths.begin(), lengths.end(), [](std::uint8_t l) { return l > 0; });
    for (std::size_t turn = 0; !whole.empty(); ++turn) {
        const std::size_t wanted = getsAnywhere ? lengths[turn % lengths.size()] : whole.size();
        const std::size_t length = std::min(wanted, whole.size());
        usePiece(whole.substr(0, length), turn);
        whole.remove_prefix(length);
    }
}

} // namespace qex::fuzz
