// What one log may take of memory and of the tick line.
#pragma once

#include "Engine/Channels/Ticks.h"
#include "Engine/Store/LogStore.h"

#include <cstdint>

/// Frames with wild sequence numbers stretch the tick line and open a buffer for every sample, and a file of
/// zeros is a valid fixed-record log of any length, so that a small file could ask for any amount of memory. No
/// device comes near these limits: the samples and the distances of a log grow with the bytes read, and it lasts
/// two days at most.
class eLoadBudget {
public:
    [[nodiscard]] bool isExceeded(std::int64_t bytesRead) const
    {
        const std::int64_t sampleBytes = std::int64_t{eLogBuffer::allocatedPages() - m_pages} * eLogBuffer::kPageBytes;
        const std::int64_t ticks = theLogStore.tickCount - m_startTick;
        const std::int64_t distanceBytes = ticks * std::int64_t{sizeof(eMillimetres)};
        return sampleBytes + distanceBytes > kFreeBytes + kGrowth * bytesRead || ticks > kLongestLog;
    }

    /// The warning of a log that stops there, with the file's path.
    static constexpr const char* kWarning = "The log '%s' is damaged or too long, and only its beginning was loaded.";

    static constexpr int kLongestLog = 48 * 3600 * kTicksPerSecond;

private:
    static constexpr std::int64_t kFreeBytes = 128 << 20;
    static constexpr std::int64_t kGrowth = 16;

    int m_pages = eLogBuffer::allocatedPages();
    int m_startTick = theLogStore.tickCount;
};
