// SPDX-FileCopyrightText: 2026 The qex developers
// SPDX-License-Identifier: MIT

// Laying out a paragraph of a million characters takes Qt some 30 bytes a
// character of fresh buffers, freed again when the text changes. The C
// library hands buffers that large back to the system at once, so every new
// layout waits for the system to map and clear the pages anew, which costs
// more than the layout itself. Even kept, the first use of each 4 KiB page
// costs a fault, and a megabyte's layout touches thousands of them.
// Called once at start, before any window.
#pragma once

// Keeps freed memory in the process for the next layout: large buffers come
// from the heap, one for all threads, and up to 256 MiB of free heap stay
// mapped. The first
// 128 MiB of the heap that the layouts will use are set aside for huge pages
// where the system offers them on request: nothing is touched, so nothing is
// committed until a layout needs it, and then in 2 MiB steps.
void keepLayoutMemoryForReuse();

// Hands the memory freed so far back to the system, what the heap would keep
// for reuse too, and sets the room for huge pages aside anew (untouched, it
// costs nothing): for when the window has let go of large texts and the next
// layout is not in sight.
void returnFreedMemory();
