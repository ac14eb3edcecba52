// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Which action buttons each moment of the window enables or disables: the one
// table every handler applies its row of.
#pragma once

#include <optional>

enum class Moment { WindowCreated, CleaningStarted, EmptyInputWarned, DecodingStarted, Retry };

// Whether each action button is enabled; no value leaves it as it is.
struct ButtonAvailability {
    std::optional<bool> BitBtn2;
    std::optional<bool> BitBtn3;
    std::optional<bool> BitBtn4;
    std::optional<bool> BitBtn6;
};

[[nodiscard]] constexpr ButtonAvailability availabilityAt(Moment moment) noexcept
{
    constexpr bool on = true;
    constexpr bool off = false;
    constexpr std::optional<bool> same = std::nullopt;
    switch (moment) {
    case Moment::WindowCreated: return {.BitBtn2 = off, .BitBtn3 = on, .BitBtn4 = on, .BitBtn6 = off};
    case Moment::CleaningStarted: return {.BitBtn2 = on, .BitBtn3 = off, .BitBtn4 = off, .BitBtn6 = on};
    case Moment::EmptyInputWarned: return {.BitBtn2 = same, .BitBtn3 = same, .BitBtn4 = on, .BitBtn6 = same};
    case Moment::DecodingStarted: return {.BitBtn2 = off, .BitBtn3 = same, .BitBtn4 = same, .BitBtn6 = same};
    case Moment::Retry: return {.BitBtn2 = off, .BitBtn3 = on, .BitBtn4 = on, .BitBtn6 = same};
    }
    return {};
}
