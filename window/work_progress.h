// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// What a piece of work on a worker thread and the window waiting for it
// share: how far the work has come, and whether it is to stop. The work
// looks between its slices; the window reads the share done while it
// repaints.
#pragma once

#include <atomic>
#include <cstdint>

class WorkProgress {
public:
    // Before the work's first slice: all the work, in units of its own.
    void begin(std::uint64_t units) noexcept
    {
        total_.store(units > 0 ? units : 1, std::memory_order_relaxed);
        done_.store(0, std::memory_order_relaxed);
    }
    void advance(std::uint64_t units) noexcept { done_.fetch_add(units, std::memory_order_relaxed); }

    void requestStop() noexcept { stop_.store(true, std::memory_order_relaxed); }
    [[nodiscard]] bool stopRequested() const noexcept { return stop_.load(std::memory_order_relaxed); }

    // 0 to 100.
    [[nodiscard]] int percent() const noexcept
    {
        const std::uint64_t total = total_.load(std::memory_order_relaxed);
        const std::uint64_t done = done_.load(std::memory_order_relaxed);
        return done >= total ? 100 : static_cast<int>(done * 100 / total);
    }

private:
    std::atomic<std::uint64_t> total_{1};
    std::atomic<std::uint64_t> done_{0};
    std::atomic<bool> stop_{false};
};
