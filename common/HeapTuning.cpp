#include "HeapTuning.h"

#include <cstdlib> // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

bool HeapTuning::keepLargeBlocksForReuse()
{
#if defined(__GLIBC__)
    // 32 MB is the largest threshold glibc takes on a 64-bit system. Setting either one also
    // ends glibc's own adjustment of them, which otherwise follows the last large block freed.
    constexpr int largestMappedThreshold = 32 << 20;
    constexpr int keptFreeTop = 64 << 20;
    const bool mapped = mallopt(M_MMAP_THRESHOLD, largestMappedThreshold) == 1;
    const bool trimmed = mallopt(M_TRIM_THRESHOLD, keptFreeTop) == 1;
    return mapped && trimmed;
#else
    return true;
#endif
}
