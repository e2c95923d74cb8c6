// A log request lists, for each of two profiles, the channels that the device logs and their rates. The profile frames
// that follow hold bare samples in that order.
#pragma once

#include "Engine/Formats/Packet.h"

#include <optional>

struct eIdBlocks;

inline constexpr unsigned kProfileCount = 2;

/// Where a frame holds the samples of a run of ids.
struct eSampleRun : eIdRun {
    int sampleBytes = 0;  ///< 1, 2 or 4; a sample of 4 takes two ids

    /// For each of `samplesPerFrame`, the offset of the first id's sample in the frame's data. They rise.
    std::array<int, kTicksPerFrame> offsets{};

    /// The bytes that one sample of every id takes.
    [[nodiscard]] int readingBytes() const { return sampleBytes == 4 ? (idCount + 1) / 2 * 4 : idCount * sampleBytes; }
};

/// Runs in the order of their first offsets. Those that no frame is long enough to reach are left out.
struct eFrameLayout {
    std::vector<eSampleRun> runs;
    int end = 0;  ///< the offset behind the samples
};

struct eLogProfile {
    eFrameLayout fast;  ///< 25 Hz and above, in every frame

    /// 10, 5 and 1 Hz: the share that follows the fast samples, by the frame's sequence number.
    std::array<eFrameLayout, kFramesPerSecond> slow;
};

struct eLogRequest {
    std::uint16_t crc = 0;  ///< which every frame repeats
    std::array<eLogProfile, kProfileCount> profiles;
};

/// None when a profile does not fit the packet, is too long, or names ids or rates that cannot be.
[[nodiscard]] std::optional<eLogRequest> decodeLogRequest(const ePacket& packet, const eIdBlocks& idBlocks);
