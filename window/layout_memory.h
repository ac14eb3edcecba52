// Laying out a paragraph of a million characters takes Qt some 30 bytes a
// character of fresh buffers, freed again when the text changes. The C
// library hands buffers that large back to the system at once, so every new
// layout waits for the system to map and clear the pages anew, which costs
// more than the layout itself. Called once at start, before any window.
#pragma once

// Keeps freed memory in the process for the next layout: large buffers come
// from the heap, and up to 256 MiB of free heap stay mapped.
void keepLayoutMemoryForReuse();
