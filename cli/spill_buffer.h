// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// encode may write nothing until the whole input has proved encodable, so it
// holds the code values here: one byte per symbol, in memory up to a limit and
// beyond it in an unnamed temporary file. Memory stays bounded whatever the
// input's size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace qex::cli {

// $TMPDIR, else /tmp.
[[nodiscard]] std::string temporaryFolder();

class SpillBuffer {
public:
    // The temporary file, if needed, is made in `folder`.
    SpillBuffer(std::size_t memoryLimit, std::string folder)
        : memoryLimit_(memoryLimit)
        , folder_(std::move(folder))
    {
    }
    ~SpillBuffer();
    SpillBuffer(const SpillBuffer &) = delete;
    SpillBuffer &operator=(const SpillBuffer &) = delete;

    // The values are taken from `values`, which is left empty.
    void take(std::vector<std::uint8_t> &values);

    // Hands every value back in order, in pieces.
    void replay(const std::function<void(std::span<const std::uint8_t>)> &consume);

private:
    void spill();
    [[noreturn]] void fail(int errorNumber) const;
    void writeAll(std::span<const std::uint8_t> bytes) const;

    std::size_t memoryLimit_;
    std::string folder_;
    std::vector<std::uint8_t> held_;
    int file_ = -1;
};

} // namespace qex::cli
