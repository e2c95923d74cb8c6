#include "Engine/Analysis/LapValues.h"

#include "Engine/Base/ProjectType.h"
#include "Engine/Laps/ExcludedRanges.h"
#include "Engine/Laps/LapTable.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Store/ChannelReader.h"
#include "Engine/Store/LogStore.h"

namespace {

constexpr double kMillisecondsPerSecond = 1000;

int millisecondsOf(int lap, int sector)
{
    if (sector >= 0)
        return theLapTable.sectorDuration(lap, sector);
    if (theDesktopType != eProjectType::Drag && !theReferenceTrack.isEmpty()) {
        // 0 is the answer for a log that was not timed along the track.
        if (const int time = theLapTable.sectionTimeAt(lap, theReferenceTrack.segmentCount() - 1); time != 0)
            return time;
    }
    return theLogStore.laps[lap].duration() * kMillisecondsPerTick;
}

std::optional<double> valueOf(int lap, int sector, const eRunChartSettings& settings, eChannelReader& reader)
{
    if (!settings.isTime)
        return reader.hasData() ? computeLapChannelSummary(lap, sector, reader, settings.parameter) : 0.0;
    const int milliseconds = millisecondsOf(lap, sector);
    if (milliseconds == kMissingTime)
        return std::nullopt;
    return milliseconds / kMillisecondsPerSecond;
}

}  // namespace

eLapValues computeLapValues(const eRunChartSettings& settings, const eRunChartMode& mode)
{
    eChannelReader reader(settings.channel.id);
    eLapValues values;
    values.series.resize(theLapTable.fileCount());
    for (int lap = 0; lap < theLapTable.totalLaps(); ++lap) {
        const std::optional<double> value =
            theExcludedRanges.contains(lap) ? std::nullopt : valueOf(lap, mode.focusedSector, settings, reader);
        if (!value)
            continue;
        values.best = std::min(values.best, *value);
        values.worst = std::max(values.worst, *value);
        const int position = (mode.compare ? theLapTable.lapNumberOfLap(lap) : lap) + 1;
        values.series[theLapTable.fileOfLap(lap)].push_back({position, *value});
    }

    if (mode.relative) {
        for (std::vector<eLapValue>& series : values.series) {
            for (eLapValue& point : series)
                point.value -= values.best;
        }
    }
    return values;
}
