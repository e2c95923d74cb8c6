// The store's laps and the comparison of two of them.
#include "Engine/Store/LogStore.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Store/SectionEndsLookup.h"
#include "Engine/Store/TimeSlip.h"

int eLogStore::firstLapOfFile(int file) const
{
    const auto first =
        std::partition_point(laps.begin(), laps.end(), [file](const eLogLap& lap) { return lap.fileIndex < file; });
    return static_cast<int>(first - laps.begin());
}

bool eLogStore::isFirstLapOfFile(int lap) const
{
    return isLap(lap) && (lap == 0 || laps[lap - 1].fileIndex != laps[lap].fileIndex);
}

int eLogStore::lapNumberOfLap(int lap) const
{
    if (!isLap(lap))
        return 0;
    const int file = laps[lap].fileIndex;
    const int firstNumber = file < fileCount() ? loadedFiles[file].span.firstLapNumber : 0;
    return firstNumber + lap - firstLapOfFile(file);
}

int eLogStore::lapIndexAt(int tick) const
{
    const int lap = firstLapEndingAfter(tick);
    return isLap(lap) && laps[lap].startTick <= tick ? lap : -1;
}

int eLogStore::firstLapEndingAfter(int tick) const
{
    // Not a binary search: the lap editor may leave the ends out of order.
    const auto first =
        std::find_if(laps.begin(), laps.end(), [tick](const eLogLap& lap) { return lap.endTick > tick; });
    return static_cast<int>(first - laps.begin());
}

void eLogStore::setLapStart(int lap, int tick)
{
    eArray<eLogLap>& all = laps.edit();
    all[lap].startTick = tick;
    if (!isFirstLapOfFile(lap))
        all[lap - 1].endTick = tick;
}

void eLogStore::deleteLap(int lap)
{
    if (lap == baseLap || lap == comparedLap) {
        resetLapComparison();
        setCurrentLapOffset(0);
    }
    eArray<eLogLap>& all = laps.edit();
    if (!isFirstLapOfFile(lap))
        all[lap - 1].endTick = all[lap].endTick;
    all.erase(all.begin() + lap);
}

void eLogStore::buildDistanceTable()
{
    distanceTable.build(*this, speedSlot(speedSource));
}

eMillimetres eLogStore::lapDistance(int lap) const
{
    return isLap(lap) ? distanceTable[laps[lap].endTick] - distanceTable[laps[lap].startTick] : 0;
}

eChannelId eLogStore::compareLaps(int base, int compared, eXAxisMode axis, bool normalize, eSpeedSource source)
{
    baseLap = base;
    comparedLap = compared;
    xAxisMode = axis;
    normalizeDistance = normalize;
    speedSource = source;
    lapComparisonActive = true;
    buildDistanceTable();
    rebuildTimeSlipChannel(base, compared);
    return theLogMap.cachedIds().timeSlip;
}

void eLogStore::rebuildTimeSlipChannel(int base, int compared)
{
    const eChannelId id = theLogMap.cachedIds().timeSlip;
    if (id == kNoChannel)
        return;
    const int slot = channelSlot(id);
    removeChannelData(slot);
    eLogChannelData& data = ensureChannelData(slot);
    if (!isLap(base) || !isLap(compared))
        return;
    createBuffer(data, laps[base]);
    if (compared == base)
        return;
    const eSectionEndsLookup& sections = theSectionEndsLookup();
    compareLapBuffers(
        data, laps[compared], laps[base], distanceTable,
        commonSectionEnds(sections.sectionEnds(base), sections.sectionEnds(compared), laps[base], laps[compared]));
}

void eLogStore::endLapComparison()
{
    setCurrentLapOffset(0);
    lapComparisonActive = false;
}

void eLogStore::resetLapComparison()
{
    endLapComparison();
    lapComparisonState() = {};
}

void eLogStore::setCurrentLapOffset(int offset)
{
    if (isLap(comparedLap) && laps[comparedLap].alignOffset != offset)
        laps.edit()[comparedLap].alignOffset = offset;
}

int eLogStore::visibleLength() const
{
    if (!lapComparisonActive || !isLap(baseLap) || !isLap(comparedLap))
        return visibleTickCount;
    if (xAxisMode == eXAxisMode::Time) {
        // A compared lap shifted later runs on past its own length: its end stays within reach of the view.
        const int shiftedEnd = clampToInt(std::int64_t{laps[comparedLap].duration()} - laps[comparedLap].alignOffset);
        return std::max({laps[baseLap].duration(), laps[comparedLap].duration(), shiftedEnd});
    }
    return clampToInt(std::max({lapDistance(baseLap), lapDistance(comparedLap), eMillimetres{0}}) /
                      kMillimetresPerAxisUnit);
}

eLapRange toLapRelativeRange(int start, int end, eXAxisMode axis)
{
    const int lap = theLogStore.firstLapEndingAfter(start);
    if (!theLogStore.lapComparisonActive || !theLogStore.isLap(lap))
        return {start, end};
    const int origin = theLogStore.laps[lap].startTick;
    if (axis == eXAxisMode::Time)
        return {start - origin, end - origin};
    const eDistanceTable& distance = theLogStore.distanceTable;
    return {distance[start] - distance[origin], distance[end] - distance[origin]};
}
