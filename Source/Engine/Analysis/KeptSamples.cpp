#include "Engine/Analysis/KeptSamples.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Laps/ExcludedRanges.h"
#include "Engine/Store/LogStore.h"

namespace {

int tickOnLine(int frame)
{
    return std::clamp(clampToInt(std::int64_t{frame} * kTicksPerFrame), 0, theLogStore.tickCount);
}

}  // namespace

void appendSampleBlocks(eSampleBlocks& blocks, int startTick, int endTick, int spacing)
{
    for (std::int64_t tick = startTick; tick < endTick; tick += std::int64_t{spacing} * eSampleBlock::kMaxCount) {
        const int remaining = clampToInt((endTick - tick + spacing - 1) / spacing);
        blocks.push_back({static_cast<int>(tick), spacing, std::min(remaining, eSampleBlock::kMaxCount)});
    }
}

void appendKeptBlocks(eSampleBlocks& blocks, int startTick, int endTick, int spacing, std::optional<int> gridTick)
{
    const std::vector<int> starts = theExcludedRanges.keptStartsWithin(startTick, endTick);
    const std::vector<int> ends = theExcludedRanges.keptEndsWithin(startTick, endTick);
    for (std::size_t part = 0; part < starts.size(); ++part) {
        const int toGrid = gridTick ? ((*gridTick - starts[part]) % spacing + spacing) % spacing : 0;
        appendSampleBlocks(blocks, starts[part] + toGrid, ends[part], spacing);
    }
}

int firstOwnTick(const eChannelReader& reader, int tick)
{
    return theLogStore.firstOwnTick(reader.data(), tick);
}

eSampleBlocks keptFrameBlocks(eFrameRange frames, std::initializer_list<eChannelId> channels)
{
    eSampleBlocks blocks;
    for (const eLoadedLogFile& file : theLogStore.loadedFiles) {
        int from = std::max(tickOnLine(frames.first), file.span.startTick);
        const int until = tickOnLine(std::min(frames.end, file.span.endStep()));
        for (const eChannelId id : channels) {
            if (const eChannelReader reader(id); reader.hasData())
                from = std::max(from, firstOwnTick(reader, file.span.startTick));
        }
        if (from < until)
            appendKeptBlocks(blocks, from, until, kTicksPerFrame, 0);
    }
    return blocks;
}

std::span<const int> eBlockReader::read(const eSampleBlock& block)
{
    m_values.resize(block.count);
    m_reader.readValues(block.firstTick, block.spacing, m_values);
    return m_values;
}
