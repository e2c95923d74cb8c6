#include "Platform/Memory.h"

#include <memory>

#include <malloc.h>
#include <sys/mman.h>

void preferHugePages(void* block, std::size_t size)
{
    if (std::align(kHugePageBytes, kHugePageBytes, block, size))
        madvise(block, size - size % kHugePageBytes, MADV_HUGEPAGE);
}

void serveLargeBlocksFromTheSystem()
{
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
}

void releaseFreedMemory()
{
    malloc_trim(0);
}
