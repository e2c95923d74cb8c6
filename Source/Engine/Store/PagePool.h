// The memory behind the pages of samples, taken from the system in large slabs.
#pragma once

#include <cstddef>

inline constexpr std::size_t kSamplePageBytes = 4096;

[[nodiscard]] void* allocateSamplePage();

/// The page is used again. With the last one, the slabs go back to the system.
void freeSamplePage(void* page);

[[nodiscard]] int samplePagesInUse();
