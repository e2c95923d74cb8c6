// Walks over the samples that no exclusion covers, a block at a time.
//
//     eBlockReader x(xId), y(yId);
//     for (const eSampleBlock& block : keptFrameBlocks({firstFrame, endFrame})) {
//         const auto xs = x.read(block), ys = y.read(block);
//         for (int i = 0; i < block.count; ++i)
//             use(block.tickOf(i), xs[i], ys[i]);
//     }
#pragma once

#include "Engine/Store/ChannelReader.h"

#include <optional>

/// The frames from `first` up to but excluding `end`.
struct eFrameRange {
    int first = 0;
    int end = 0;

    bool operator==(const eFrameRange&) const = default;
};

/// Equally spaced ticks, few enough for their values to stay in the cache.
struct eSampleBlock {
    static constexpr int kMaxCount = 2048;

    int firstTick = 0;
    int spacing = 1;
    int count = 0;

    [[nodiscard]] int tickOf(int index) const { return firstTick + index * spacing; }
};

using eSampleBlocks = std::vector<eSampleBlock>;

/// Adds `startTick` and every `spacing` after it, below `endTick`, whether excluded or not.
void appendSampleBlocks(eSampleBlocks& blocks, int startTick, int endTick, int spacing);

/// The same for each part that is not excluded: from its start, or from its first tick `gridTick + n * spacing`.
void appendKeptBlocks(eSampleBlocks& blocks, int startTick, int endTick, int spacing,
                      std::optional<int> gridTick = std::nullopt);

/// One tick for each frame that is not excluded, within the tick line.
[[nodiscard]] eSampleBlocks keptFrameBlocks(eFrameRange frames);

/// The same over all logs, without the empty time between them.
[[nodiscard]] eSampleBlocks keptFrameBlocksOfLogs();

/// Like its reader, it must not be used after the channel's samples have changed.
class eBlockReader {
public:
    explicit eBlockReader(eChannelId id) : m_reader(id) {}
    explicit eBlockReader(const eChannelReader& reader) : m_reader(reader) {}

    /// The raw values at the block's ticks, until the next call.
    [[nodiscard]] std::span<const int> read(const eSampleBlock& block);

private:
    eChannelReader m_reader;
    std::vector<int> m_values;
};
