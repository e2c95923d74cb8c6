// Data frames address channels by 12-bit packet ids, laid out in one block for each sample width.
#pragma once

#include <array>
#include <cstdint>

constexpr int kPacketIdCount = 4096;
constexpr std::uint16_t kUnmappedId = 0xFFFF;

/// From a packet id (or an old slot) to a slot of the store. Only the first id of a channel is mapped; the others
/// hold `kUnmappedId`, like the ids whose samples are dropped.
using eIdRemap = std::array<std::uint16_t, kPacketIdCount>;

/// The blocks in their order: 8-bit from id 0, then 16-byte, 32-bit and 16-bit.
struct eIdBlocks {
    int wideIdStart = 0;  ///< the 16-byte block; from here on an id carries two bytes
    int start32 = 0;
    int start16 = 0;
    int end = 0;

    /// The size of one sample of the channel at `id`: 1, 16, 4 or 2.
    [[nodiscard]] constexpr int sampleBytes(int id) const
    {
        if (id < wideIdStart)
            return 1;
        if (id < start32)
            return 16;
        return id < start16 ? 4 : 2;
    }

    bool operator==(const eIdBlocks&) const = default;
};
