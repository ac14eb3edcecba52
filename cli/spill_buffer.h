// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Bytes a command must hold before it can write them (encode's code values
// until the whole input has proved encodable, repair's reports and the input
// it reads before it knows the reading): in memory up to a limit and beyond
// it in an unnamed temporary file. Memory stays bounded whatever the input's
// size.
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
    // The temporary file, if needed, is made in `folder`; failures name
    // `command`.
    SpillBuffer(std::size_t memoryLimit, std::string folder, std::string command)
        : memoryLimit_(memoryLimit)
        , folder_(std::move(folder))
        , command_(std::move(command))
    {
    }
    ~SpillBuffer();
    SpillBuffer(const SpillBuffer &) = delete;
    SpillBuffer &operator=(const SpillBuffer &) = delete;

    // The values are taken from `values`, which is left empty.
    void take(std::vector<std::uint8_t> &values);
    // The values are copied.
    void take(std::span<const std::uint8_t> values);

    // Hands every value back in order, in pieces.
    void replay(const std::function<void(std::span<const std::uint8_t>)> &consume);

private:
    void spill();
    [[noreturn]] void fail(int errorNumber) const;
    void writeAll(std::span<const std::uint8_t> bytes) const;

    std::size_t memoryLimit_;
    std::string folder_;
    std::string command_;
    std::vector<std::uint8_t> held_;
    int file_ = -1;
};

} // namespace qex::cli
