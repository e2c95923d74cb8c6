#include "Engine/Laps/ExcludedRanges.h"

#include "Engine/Base/Revision.h"
#include "Engine/Base/Saturate.h"
#include "Engine/Laps/LogOrder.h"
#include "Engine/Store/LogStore.h"

#include <utility>

eExcludedRanges theExcludedRanges;

namespace {

using eTickPair = std::pair<int, int>;

std::optional<eTickPair> ticksOf(eExclusionKind kind, int index)
{
    const auto& laps = theLogStore.laps;
    if (index < 0 || index >= (kind == eExclusionKind::Lap ? theLogStore.lapCount() : theLogStore.fileCount()))
        return std::nullopt;
    if (kind == eExclusionKind::Lap)
        return eTickPair(laps[index].startTick, laps[index].endTick);

    const eLogFileSpan& log = theLogStore.loadedFiles[index].span;
    const int first = theLogStore.firstLapOfFile(index);
    const int count = theLogStore.lapCountOfFile(index);
    if (count == 0)
        return eTickPair(log.startTick, log.endTick);
    return kind == eExclusionKind::OutLap ? eTickPair(log.startTick, laps[first].startTick)
                                          : eTickPair(laps[first + count - 1].endTick, log.endTick);
}

/// The starts and the ends of the parts of a window that no range covers.
std::pair<std::vector<int>, std::vector<int>> keptParts(const std::vector<eExcludedRange>& ranges, int from, int until)
{
    std::vector<int> starts;
    std::vector<int> ends;
    const auto keepUpTo = [&](int tick) {
        if (from < tick) {
            starts.push_back(from);
            ends.push_back(tick);
        }
    };
    for (const eExcludedRange& range : ranges) {
        if (range.startTick < range.endTick) {
            keepUpTo(std::min(range.startTick, until));
            from = std::max(from, range.endTick);
        }
    }
    keepUpTo(until);
    return {starts, ends};
}

void shift(eExcludedRange& range, int ticks)
{
    range.startTick += ticks;
    range.endTick += ticks;
}

}  // namespace

bool eExcludedRanges::contains(eExclusionKind kind, int index) const
{
    return std::any_of(m_ranges.begin(), m_ranges.end(),
                       [&](const eExcludedRange& range) { return range.kind == kind && range.index == index; });
}

bool eExcludedRanges::containsTick(int tick) const
{
    for (const eExcludedRange& range : m_ranges) {
        if (tick < range.endTick)
            return tick >= range.startTick;
    }
    return false;
}

bool eExcludedRanges::containsStep(int step) const
{
    return containsTick(clampToInt(std::int64_t{step} * kTicksPerFrame));
}

std::vector<int> eExcludedRanges::keptStartsWithin(int startTick, int endTick) const
{
    return keptParts(m_ranges, startTick, endTick).first;
}

std::vector<int> eExcludedRanges::keptEndsWithin(int startTick, int endTick) const
{
    return keptParts(m_ranges, startTick, endTick).second;
}

std::vector<eExcludedRange>& eExcludedRanges::edit()
{
    m_revision = newRevision();
    return m_ranges;
}

void eExcludedRanges::add(const eExcludedRange& range)
{
    std::vector<eExcludedRange>& ranges = edit();
    auto place = std::partition_point(ranges.begin(), ranges.end(),
                                      [&](const eExcludedRange& other) { return other.startTick < range.startTick; });
    for (; place != ranges.end() && place->startTick == range.startTick; ++place) {
        if (place->endTick == range.endTick && place->kind == range.kind && place->index == range.index) {
            place->automatic = place->automatic && range.automatic;
            return;
        }
    }
    ranges.insert(place, range);
}

void eExcludedRanges::exclude(eExclusionKind kind, int index, bool automatic)
{
    if (const auto ticks = ticksOf(kind, index))
        add({ticks->first, ticks->second, kind, index, automatic});
}

void eExcludedRanges::include(eExclusionKind kind, int index)
{
    std::erase_if(edit(), [&](const eExcludedRange& range) { return range.kind == kind && range.index == index; });
}

void eExcludedRanges::includeLaps(bool automaticOnly)
{
    std::erase_if(edit(), [&](const eExcludedRange& range) {
        return range.kind == eExclusionKind::Lap && (range.automatic || !automaticOnly);
    });
}

void eExcludedRanges::followLaps()
{
    for (const eExcludedRange& range : std::exchange(edit(), {})) {
        if (range.kind != eExclusionKind::Lap) {
            exclude(range.kind, range.index);
            continue;
        }
        for (int lap = 0; lap < theLogStore.lapCount(); ++lap) {
            const int middle = theLogStore.laps[lap].startTick + theLogStore.laps[lap].duration() / 2;
            if (middle >= range.startTick && middle < range.endTick)
                exclude(range.kind, lap, range.automatic);
        }
    }
}

void eExcludedRanges::onFilesSwapped(int file, const eSwapShifts& shifts)
{
    for (eExcludedRange& range : edit()) {
        if (range.kind == eExclusionKind::Lap)
            shift(range, shiftAfterSwap(range.startTick, file, shifts));
        else if (range.index == file || range.index == file + 1)
            range.index = range.index == file ? file + 1 : file;
    }
    followLaps();
}

void eExcludedRanges::onFileRemoved(int file, int startTick, int endTick, int distance)
{
    std::vector<eExcludedRange>& ranges = edit();
    std::erase_if(ranges, [&](const eExcludedRange& range) {
        return range.startTick >= startTick && range.startTick <= endTick;
    });
    for (eExcludedRange& range : ranges) {
        if (range.kind != eExclusionKind::Lap)
            range.index -= range.index > file ? 1 : 0;
        else if (range.startTick > endTick)
            shift(range, -distance);
    }
    followLaps();
}
