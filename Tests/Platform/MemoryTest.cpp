#include "Platform/Memory.h"

#include <cstdlib>

#include <gmock/gmock.h>
#include <malloc.h>

namespace {

void* volatile sink = nullptr;

bool allocatorIsReplaced()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
    return __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer);
#else
    return false;
#endif
}

}  // namespace

TEST(LargeBlocks, AreServedFromTheSystemAlsoAfterALargerOneWasFreed)
{
    if (allocatorIsReplaced())
        GTEST_SKIP() << "the sanitizer has its own allocator";
    serveLargeBlocksFromTheSystem();
    constexpr std::size_t kLarge = 16 << 20;
    constexpr std::size_t kBlock = 2 << 20;
    sink = std::malloc(kLarge);
    std::free(sink);

    const std::size_t before = mallinfo2().hblkhd;
    sink = std::malloc(kBlock);
    const std::size_t during = mallinfo2().hblkhd;
    std::free(sink);
    EXPECT_GE(during, before + kBlock);
    EXPECT_LT(mallinfo2().hblkhd, during);
}
