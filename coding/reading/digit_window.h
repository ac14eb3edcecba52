// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT
// The repair's view of the stream: the digits from some index on, indexed
// as in the whole stream. The search reads ahead of where it stands, the
// output gives out digits behind it, and what neither reads any more is
// dropped, so memory stays bounded however long the stream.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qex {

class DigitWindow {
public:
    void append(std::string_view digits)
    {
        digits_.append(digits);
        received_ += digits.size();
    }

    // Digits received so far: one past the last index.
    [[nodiscard]] std::uint64_t received() const noexcept { return received_; }
    // The first index still held.
    [[nodiscard]] std::uint64_t first() const noexcept { return first_; }

    [[nodiscard]] char at(std::uint64_t index) const { return digits_[index - first_]; }
    // The digits from `begin` (held) to `end`, or to the last received.
    [[nodiscard]] std::string_view from(std::uint64_t begin, std::uint64_t end) const
    {
        return std::string_view(digits_).substr(begin - first_, end - begin);
    }

    // Lets go of the digits before `index`, in large steps: at least half
    // of what is held, so that moving the rest stays linear.
    void dropBefore(std::uint64_t index)
    {
        if (index - first_ >= (std::uint64_t{1} << 16U) && index - first_ >= digits_.size() / 2) {
            digits_.erase(0, index - first_);
            first_ = index;
        }
    }

private:
    std::string digits_; // from first_ on
    std::uint64_t first_ = 0;
    std::uint64_t received_ = 0;
};

} // namespace qex
