#include "Platform/Memory.h"

#include <memory>

#include <malloc.h>
#include <sys/mman.h>

void preferHugePages(void* block, std::size_t size)
{
    if (std::align(kHugePageBytes, kHugePageBytes, block, size))
        madvise(block, size - size % kHugePageBytes, MADV_HUGEPAGE);
}

void releaseFreedMemory()
{
    malloc_trim(0);
}
