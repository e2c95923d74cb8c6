#include "Engine/Analysis/OverlayDragRuns.h"

#include "Engine/Analysis/OverlayColours.h"
#include "Engine/Analysis/OverlaySettings.h"
#include "Engine/Laps/LapTable.h"
#include "Engine/Store/ChannelReader.h"
#include "Engine/Store/LogStore.h"
#include "Engine/Track/DragRuns.h"

namespace {

constexpr int kTicksPerPiece = 25;
constexpr int kMillimetresPerMetre = 1000;

int lastColumnOf(int lap)
{
    int column = kDragDistanceCount - 1;
    while (column > 0 && theLapTable.sectionDuration(lap, column) == kMissingTime)
        --column;
    return column;
}

eDragBar barOf(int lap, eChannelReader& reader, const eOverlayColours& colours)
{
    const eLogLap& run = theLogStore.laps[lap];
    eDragBar bar;
    for (int next = run.startTick; next <= run.endTick + kTicksPerPiece; next += kTicksPerPiece) {
        const int tick = std::min(next, theLogStore.tickCount);
        const eRgb colour = reader.hasData() ? colours.colourForValue(reader.valueAtTick(tick)) : kUncolouredTrack;
        bar.push_back({metresIntoRun(lap, tick), colour});
    }
    return bar;
}

}  // namespace

eOverlayDragRuns computeDragRuns(eChannelReader& colourReader, const eOverlayColours& colours, const eOverlayLaps& laps)
{
    eOverlayDragRuns runs;
    const auto add = [&](int lap) {
        runs.lastColumn = std::max(runs.lastColumn, lastColumnOf(lap));
        runs.bars.push_back(barOf(lap, colourReader, colours));
    };
    add(laps.base);
    if (laps.compared)
        add(*laps.compared);
    return runs;
}

int metresIntoRun(int lap, int tick)
{
    if (!theLogStore.isLap(lap))
        return 0;
    const eDistanceTable& distances = theLogStore.distanceTable;
    return clampToInt((distances[tick] - distances[theLogStore.laps[lap].startTick]) / kMillimetresPerMetre);
}
