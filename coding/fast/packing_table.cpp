// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "fast/digit_chunks.h"

namespace qex::detail {

// Each entry comes from the one for the bytes without their lowest bit:
// looping over all eight bits of every entry takes clang past its limit of
// steps for constant evaluation.
constinit const std::array<std::uint8_t, 65536> PackedDigitBytes = [] {
    std::array<std::uint8_t, 65536> packed{};
    for (unsigned digits = 1; digits < 256; ++digits) {
        for (unsigned values = 0; values < 256; ++values) {
            const unsigned rest = packed[((digits >> 1U) << 8U) | (values >> 1U)];
            const unsigned bits = (digits & 1U) != 0 ? (rest << 1U) | (values & 1U) : rest;
            packed[(digits << 8U) | values] = static_cast<std::uint8_t>(bits);
        }
    }
    return packed;
}();

} // namespace qex::detail
