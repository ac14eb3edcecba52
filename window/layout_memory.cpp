#include "layout_memory.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

void keepLayoutMemoryForReuse()
{
#if defined(M_MMAP_MAX) && defined(M_TRIM_THRESHOLD)
    constexpr int KeptFreeBytes = 256 * 1024 * 1024;
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, KeptFreeBytes);
#endif
}
