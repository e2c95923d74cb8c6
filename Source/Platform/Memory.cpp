#include "Platform/Memory.h"

#include <memory>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

void preferHugePages(void* block, std::size_t size)
{
    if (std::align(kHugePageBytes, kHugePageBytes, block, size))
        madvise(block, size - size % kHugePageBytes, MADV_HUGEPAGE);
}

void backWithHugePages(void* block, std::size_t size)
{
#ifndef MADV_COLLAPSE
    constexpr int MADV_COLLAPSE = 25;  // since Linux 6.1; an older system refuses it, which leaves the hint alone
#endif
    if (std::align(kHugePageBytes, kHugePageBytes, block, size)) {
        madvise(block, size - size % kHugePageBytes, MADV_HUGEPAGE);
        madvise(block, size - size % kHugePageBytes, MADV_COLLAPSE);
    }
}

void makePages(void* block, std::size_t size)
{
#ifndef MADV_POPULATE_WRITE
    constexpr int MADV_POPULATE_WRITE = 23;  // since Linux 5.14; an older system refuses it
#endif
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    if (std::align(page, page, block, size))
        madvise(block, size - size % page, MADV_POPULATE_WRITE);
}

void serveLargeBlocksFromTheSystem()
{
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
}

void releaseFreedMemory()
{
    malloc_trim(0);
}
