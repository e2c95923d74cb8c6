// What one log may take of memory and of the tick line.
#pragma once

#include "Engine/Channels/Ticks.h"
#include "Engine/Store/LogStore.h"

#include <cstdint>

/// Frames with wild sequence numbers stretch the tick line and open a buffer for every sample, and a file of
/// zeros is a valid fixed-record log of any length, so that a small file could ask for any amount of memory. No
/// device comes near these limits: the samples and the distances of a log grow with the bytes read, and it lasts
/// two days at most. The allowance holds the first page of every channel that a device may have, twice over.
class eLoadBudget {
public:
    [[nodiscard]] bool isExceeded(std::int64_t bytesRead) const
    {
        const std::int64_t sampleBytes = std::int64_t{eLogBuffer::allocatedPages() - m_pages} * eLogBuffer::kPageBytes;
        const std::int64_t ticks = theLogStore.tickCount - m_startTick;
        const std::int64_t distanceBytes = ticks * std::int64_t{sizeof(eMillimetres)};
        return sampleBytes + distanceBytes > kFreeBytes + kGrowth * bytesRead || ticks > kLongestLog;
    }

    /// Each frame takes 20 ticks, and one behind lost frames takes theirs too, which the store bridges with the last
    /// samples and the distances then cover: sequence numbers that jump ahead at every frame would make a log 24
    /// times as long as its frames, and its memory follow that time rather than its samples. A log that claims to
    /// have lost more frames than it holds, beyond the first ten minutes, is damaged.
    [[nodiscard]] bool isAheadOf(std::int64_t frames) const
    {
        return theLogStore.tickCount - m_startTick > kFreeTicks + 2 * kTicksPerFrame * frames;
    }

    /// The warning of a log that stops there, with the file's path.
    static constexpr const char* kWarning = "The log '%s' is damaged or too long, and only its beginning was loaded.";

    static constexpr int kLongestLog = 48 * 3600 * kTicksPerSecond;

private:
    static constexpr std::int64_t kFreeBytes = 32 << 20;
    static constexpr std::int64_t kFreeTicks = 10 * 60 * kTicksPerSecond;
    static constexpr std::int64_t kGrowth = 16;

    int m_pages = eLogBuffer::allocatedPages();
    int m_startTick = theLogStore.tickCount;
};
