// Walks over the samples that no exclusion covers, a block at a time.
//
//     eBlockReader x(xId), y(yId);
//     for (const eSampleBlock& block : keptFrameBlocks({firstFrame, endFrame}, {xId, yId})) {
//         const auto xs = x.read(block), ys = y.read(block);
//         for (int i = 0; i < block.count; ++i)
//             use(block.tickOf(i), xs[i], ys[i]);
//     }
#pragma once

#include "Engine/Store/ChannelReader.h"

#include <initializer_list>
#include <limits>
#include <optional>

/// The frames from `first` up to but excluding `end`.
struct eFrameRange {
    int first = 0;
    int end = 0;

    bool operator==(const eFrameRange&) const = default;
};

inline constexpr eFrameRange kAllFrames{0, std::numeric_limits<int>::max()};

/// None, and unlike a range whose bounds are equal, never read as "no range given".
inline constexpr eFrameRange kNoFrames{1, 0};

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

/// Where the channel's samples begin in the log that holds `tick`; behind that log when it has none. Until there a
/// reader gives its default, or the last value of an earlier log.
[[nodiscard]] int firstOwnTick(const eChannelReader& reader, int tick);

/// One tick for each frame of a log that is not excluded, from where all the channels have begun in that log. A channel
/// without any sample is not waited for.
[[nodiscard]] eSampleBlocks keptFrameBlocks(eFrameRange frames, std::initializer_list<eChannelId> channels);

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
