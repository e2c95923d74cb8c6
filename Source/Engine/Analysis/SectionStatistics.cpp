#include "Engine/Analysis/SectionStatistics.h"

#include "Engine/Analysis/KeptSamples.h"
#include "Engine/Channels/LogChannel.h"
#include "Engine/Laps/LapTable.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Store/LogStore.h"

namespace {

constexpr int kDragSampleSpacing = 25;
constexpr double kCentimetresPerMetre = 100;

/// Gathers one channel's values within one lap.
class eSummary {
public:
    eSummary(eChannelReader& reader, int lap)
        : m_reader(reader), m_lap(lap), m_firstTick(firstOwnTick(reader, theLogStore.laps[lap].startTick))
    {
    }

    void addAtDistance(double centimetres)
    {
        const int tick = lapStepAtDistance(centimetres, m_lap) * kTicksPerFrame;
        if (tick >= m_firstTick)
            add(m_reader.valueAtTick(tick));
    }

    void addEvery(int spacing, int startTick, int endTick)
    {
        if (m_firstTick >= endTick)
            return;
        const int skipped = std::max(m_firstTick - startTick + spacing - 1, 0) / spacing;
        eSampleBlocks blocks;
        appendSampleBlocks(blocks, startTick + skipped * spacing, endTick, spacing);
        eBlockReader reader(m_reader);
        for (const eSampleBlock& block : blocks) {
            for (const int raw : reader.read(block))
                add(raw);
        }
    }

    [[nodiscard]] std::optional<double> result(eSummaryParameter parameter) const
    {
        if (m_count == 0)
            return std::nullopt;
        // A negative multiplier exchanges the extremes.
        const eScaling scaling = m_reader.channel().scaling();
        const double a = scaling.toPhysical(m_range.minimum);
        const double b = scaling.toPhysical(m_range.maximum);
        switch (parameter) {
        case eSummaryParameter::Min: return std::min(a, b);
        case eSummaryParameter::Max: return std::max(a, b);
        case eSummaryParameter::Average: return scaling.toPhysical(static_cast<double>(m_sum) / m_count);
        }
        return std::nullopt;
    }

private:
    void add(int raw)
    {
        m_range.include({raw, raw});
        m_sum += raw;
        ++m_count;
    }

    eChannelReader& m_reader;
    int m_lap;
    int m_firstTick;
    eRawRange m_range;
    std::int64_t m_sum = 0;
    int m_count = 0;
};

}  // namespace

int lapStepAtDistance(double centimetres, int lap)
{
    if (!theLogStore.isLap(lap))
        return 0;
    const eLogLap& ticks = theLogStore.laps[lap];
    const eDistanceTable& distances = theLogStore.distanceTable;
    const double trackLength = theReferenceTrack.length();
    const double share = trackLength > 0 ? std::clamp(centimetres / kCentimetresPerMetre / trackLength, 0.0, 1.0) : 0;
    const eMillimetres target = distances[ticks.startTick] +
                                truncateToInt<eMillimetres>(share * static_cast<double>(theLogStore.lapDistance(lap)));

    int low = ticks.startTick;
    for (int high = ticks.endTick - 1; low < high;) {
        const int middle = low + (high - low) / 2;
        if (distances[middle] < target)
            low = middle + 1;
        else
            high = middle;
    }
    return low / kTicksPerFrame;
}

std::optional<double> segmentChannelSummary(int segment, int lap, eSummaryParameter parameter, eChannelReader& reader)
{
    const eReferenceTrack& track = theReferenceTrack;
    if (!theLogStore.isLap(lap) || segment < 0 || segment >= track.segmentCount())
        return std::nullopt;
    eSummary summary(reader, lap);
    double distance = track.distanceBeforeSegment(segment);
    for (int point = track.segments()[segment].firstPoint; point < track.segments()[segment].lastPoint; ++point) {
        distance += track.pointDistances()[point];
        summary.addAtDistance(distance);
    }
    return summary.result(parameter);
}

std::optional<double> segmentChannelMin(int segment, int lap, eChannelReader& reader)
{
    return segmentChannelSummary(segment, lap, eSummaryParameter::Min, reader);
}

std::optional<double> segmentChannelMax(int segment, int lap, eChannelReader& reader)
{
    return segmentChannelSummary(segment, lap, eSummaryParameter::Max, reader);
}

std::optional<double> segmentChannelAverage(int segment, int lap, eChannelReader& reader)
{
    return segmentChannelSummary(segment, lap, eSummaryParameter::Average, reader);
}

std::optional<double> dragSectionChannelSummary(int column, int lap, eSummaryParameter parameter,
                                                eChannelReader& reader)
{
    if (!theLogStore.isLap(lap) || column < 0)
        return std::nullopt;
    const int from = column > 0 ? theLapTable.sectionTimeAt(lap, column - 1) : 0;
    const int to = theLapTable.sectionTimeAt(lap, column);
    if (from == kMissingTime || to == kMissingTime)
        return std::nullopt;
    const int start = theLogStore.laps[lap].startTick;
    eSummary summary(reader, lap);
    summary.addEvery(kDragSampleSpacing, start + from / kMillisecondsPerTick, start + to / kMillisecondsPerTick);
    return summary.result(parameter);
}

std::optional<double> computeLapChannelSummary(int lap, int sector, eChannelReader& reader, eSummaryParameter parameter)
{
    const eReferenceTrack& track = theReferenceTrack;
    if (!theLogStore.isLap(lap) || sector >= track.sectorCount())
        return std::nullopt;
    eSummary summary(reader, lap);
    if (sector < 0) {
        const eLogLap& ticks = theLogStore.laps[lap];
        summary.addEvery(kTicksPerFrame, ticks.startTick / kTicksPerFrame * kTicksPerFrame,
                         ticks.endTick / kTicksPerFrame * kTicksPerFrame);
        return summary.result(parameter);
    }
    double distance = sector > 0 ? track.distanceBeforeSegment(track.sectorEndSegment(sector - 1) + 1) : 0;
    for (int point = track.sectorFirstPoint(sector); point < track.sectorLastPoint(sector); ++point) {
        summary.addAtDistance(distance);
        distance += track.pointDistances()[point];
    }
    return summary.result(parameter);
}
