// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

#include "window/layout_memory.h"

#include <cstdint>
#include <cstdlib>

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif
#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace {

// Grown and freed again at once, the heap keeps this room (it is below the
// trim threshold), and the advice stays with it.
void setHugePageRoomAside()
{
#if defined(MADV_HUGEPAGE)
    constexpr std::size_t HugePageRoom = 128 * 1024 * 1024;
    constexpr std::uintptr_t HugePage = 2 * 1024 * 1024;
    if (void *room = std::malloc(HugePageRoom)) {
        const auto start = reinterpret_cast<std::uintptr_t>(room);
        const std::uintptr_t first = (start + HugePage - 1) & ~(HugePage - 1);
        const std::uintptr_t end = (start + HugePageRoom) & ~(HugePage - 1);
        if (end > first)
            madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
        std::free(room);
    }
#endif
}

} // namespace

void keepLayoutMemoryForReuse()
{
#if defined(M_MMAP_MAX) && defined(M_TRIM_THRESHOLD)
    constexpr int KeptFreeBytes = 256 * 1024 * 1024;
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, KeptFreeBytes);
#if defined(M_ARENA_MAX)
    // One heap for every thread: what a thread frees stays at the top of
    // its own heap otherwise, where returnFreedMemory cannot reach it (the
    // X connection's reader thread takes in a pasted text's pieces).
    mallopt(M_ARENA_MAX, 1);
#endif
    setHugePageRoomAside();
#endif
}

void returnFreedMemory()
{
#if defined(M_TRIM_THRESHOLD)
    // Also gives back free pages between blocks in use, and those of the
    // worker threads' heaps. The heap's top goes too, and with it the room
    // for huge pages: without it the next layouts would fault page by page.
    malloc_trim(0);
    setHugePageRoomAside();
#endif
}
