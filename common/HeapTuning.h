#pragma once

// How the C library's allocator treats large blocks, set once at start-up for the whole program.
//
// Printing a label compresses its page, and Qt's PDF writer takes two buffers of 10 MB for that,
// page after page. glibc serves blocks of that size by mapping fresh memory and unmaps it at every
// free, or gives the freed top of its heap back to the system: either way the next page faults
// the same memory in again, which cost more than half of a print's time. Blocks up to 32 MB now
// come from the heap, and up to 64 MB of its free top stays with the process for the next page.
class HeapTuning
{
public:
    // False where the allocator refused a setting; nothing else changes then.
    static bool keepLargeBlocksForReuse();
};
