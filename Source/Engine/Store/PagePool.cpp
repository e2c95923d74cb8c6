#include "Engine/Store/PagePool.h"

#include "Platform/Memory.h"

#include <array>
#include <new>
#include <utility>

namespace {

/// The link spaces the pages a cache line further apart than their size. Channels of one rate all write at the same
/// offset of their pages, and would otherwise compete for the same few lines of the processor's cache.
struct alignas(64) eSlot {
    std::array<std::byte, kSamplePageBytes> page;
    eSlot* nextFree;
};

struct alignas(kHugePageBytes) eSlab {
    std::array<eSlot, kHugePageBytes / sizeof(eSlot)> slots;
    eSlab* previous;
    std::size_t usedSlots;
};
static_assert(sizeof(eSlab) == kHugePageBytes);

// Plain pointers, because the log store frees its pages while the program's globals are being destroyed.
eSlab* lastSlab = nullptr;
eSlot* firstFree = nullptr;
int pagesInUse = 0;

void addSlab()
{
    auto* slab = new eSlab;
    backWithHugePages(slab, sizeof(eSlab));
    slab->previous = std::exchange(lastSlab, slab);
    slab->usedSlots = 0;
}

}  // namespace

void* allocateSamplePage()
{
    if (!firstFree && (!lastSlab || lastSlab->usedSlots == lastSlab->slots.size()))
        addSlab();
    ++pagesInUse;
    return firstFree ? std::exchange(firstFree, firstFree->nextFree) : &lastSlab->slots[lastSlab->usedSlots++];
}

void freeSamplePage(void* page)
{
    auto* slot = static_cast<eSlot*>(page);
    slot->nextFree = std::exchange(firstFree, slot);
    if (--pagesInUse > 0)
        return;
    firstFree = nullptr;
    while (lastSlab)
        delete std::exchange(lastSlab, lastSlab->previous);
}

int samplePagesInUse()
{
    return pagesInUse;
}
