// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// The work behind "Lesart suchen …" and "Bitstrom reparieren …", for a
// worker thread: the reading engine fed the digits a slice at a time, so
// that the work reports its progress and stops between two slices when
// asked to. Each answer is the one the engine gives for all the digits at
// once. Qt-free; the dialogs show what comes back.
#pragma once

#include "window/work_progress.h"

#include "reading/best_reading.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A slice takes the repair some 15 ms.
inline constexpr std::size_t WorkSlice = 256 * 1024;

struct ReadingFindings {
    std::string digits;          // the cleaned digits looked at
    qex::ReadingVerdict verdict; // nothing ranked when there are fewer than a group's digits
};

struct RepairFindings {
    std::size_t digitCount = 0;          // the cleaned digits looked at
    std::optional<qex::Reading> reading; // the reading repaired under; nothing when no reading reads as text
    std::vector<qex::Repair> repairs;
    std::string text;                // the repaired digits read under `reading`, in its alphabet (UTF-8)
    std::vector<std::size_t> places; // each repair's place in `text`: where its symbol's text begins
    // The repaired digits as the plain reading reads them; only for a
    // reading in the window's own alphabet, the one the window can show.
    std::string plainDigits;
};

// The text of whole digits under `reading`, in its alphabet (UTF-8).
[[nodiscard]] std::string textUnder(std::string_view digits, qex::Reading reading);

// Both give nothing when stopped.
[[nodiscard]] std::optional<ReadingFindings> findReadings(std::string digits, WorkProgress &progress,
                                                          std::size_t slice = WorkSlice);
// What qex::repairUnderBestReading gives, with the repaired digits turned
// into the plain reading's as they come, instead of all of them at the end.
[[nodiscard]] std::optional<RepairFindings> findRepairs(std::string digits, WorkProgress &progress,
                                                        std::size_t slice = WorkSlice);
