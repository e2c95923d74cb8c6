// Large blocks of memory. The system hands fresh memory out in small pages, each at the cost of a fault, and for a long
// log those can take longer than reading it.
#pragma once

#include <cstddef>
#include <vector>

inline constexpr std::size_t kHugePageBytes = 2 << 20;

/// Asks for huge pages behind the block's untouched part. Only a hint; the content stays as it is.
void preferHugePages(void* block, std::size_t size);

/// The same for a block that is about to be filled whole, and at once: where the allocator has touched one small page
/// of a huge page's span already, as it does beside a large block in its heap, the whole span would otherwise stay in
/// small pages. Those are gathered into a huge page now.
void backWithHugePages(void* block, std::size_t size);

/// Makes the small pages behind the block now, in one call, where writing them one by one would stop the writer at a
/// fault for each. The content is left as it is; a system that cannot do it leaves the pages to be made when written.
void makePages(void* block, std::size_t size);

/// Hands the memory that has been freed back to the system, where the allocator would keep it for later use: after
/// logs are dropped, what they took would otherwise stay with the process.
void releaseFreedMemory();

/// Serves every block of a megabyte or more straight from the system, which takes it back when it is freed. Left to
/// itself the allocator raises that bound after each large block it frees, and then keeps in its heap the blocks that
/// the growing vectors of a later log leave behind: a log loaded after a longer one was dropped kept 1.4 times its own
/// size resident, and twenty logs loaded together peaked a quarter higher.
void serveLargeBlocksFromTheSystem();

/// Like `reserve`, for a vector that is about to be filled with many megabytes.
template <typename Item>
void reserveLarge(std::vector<Item>& items, std::size_t count)
{
    items.reserve(count);
    preferHugePages(items.data(), items.capacity() * sizeof(Item));
}
