// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Which action buttons each moment of the window enables or disables: the one
// table every handler applies its row of.
#pragma once

#include <array>
#include <optional>

enum class Moment { WindowCreated, CleaningStarted, EmptyInputWarned, DecodingStarted, Retry };

// Enabled flags for BitBtn2, BitBtn3, BitBtn4 and BitBtn6, in that order; no
// value leaves the button as it is.
using ButtonAvailability = std::array<std::optional<bool>, 4>;

[[nodiscard]] constexpr ButtonAvailability availabilityAt(Moment moment) noexcept
{
    constexpr bool on = true;
    constexpr bool off = false;
    constexpr std::optional<bool> same = std::nullopt;
    switch (moment) {
    case Moment::WindowCreated: return {off, on, on, off};
    case Moment::CleaningStarted: return {on, off, off, on};
    case Moment::EmptyInputWarned: return {same, same, on, same};
    case Moment::DecodingStarted: return {off, same, same, same};
    case Moment::Retry: return {off, on, on, same};
    }
    return {};
}
