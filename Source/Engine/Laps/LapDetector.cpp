#include "Engine/Laps/LapDetector.h"

#include "Engine/Base/ProjectType.h"
#include "Engine/Laps/LapEditing.h"
#include "Engine/Laps/LapTable.h"
#include "Engine/Laps/LogOrder.h"
#include "Engine/Laps/LoggedMotion.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Store/LogStore.h"
#include "Engine/Track/CrossingTimer.h"
#include "Engine/Track/Path.h"

#include <numbers>

eLapDetector theLapDetector;

namespace {

using eLaps = std::vector<eLogLap>;

std::span<const int> ticksIn(const std::vector<int>& ticks, const eLogFileSpan& log)
{
    return {std::lower_bound(ticks.begin(), ticks.end(), log.startTick),
            std::upper_bound(ticks.begin(), ticks.end(), log.endTick)};
}

void replaceTicks(std::vector<int>& ticks, const eLogFileSpan& log, const std::vector<int>& found)
{
    std::erase_if(ticks, [&](int tick) { return log.holds(tick, tick) || tick > theLogStore.tickCount; });
    ticks.insert(std::lower_bound(ticks.begin(), ticks.end(), log.startTick), found.begin(), found.end());
}

void appendLap(eLaps& laps, int startTick, int endTick)
{
    if (startTick < endTick)
        laps.push_back({.startTick = startTick, .endTick = endTick, .lapNumber = static_cast<int>(laps.size())});
}

eLaps lapsByCounter(const eLogFileSpan& log)
{
    const std::vector<eCounterValue> counter = readLapCounter(log);
    eLaps laps;
    for (std::size_t i = 1; i + 1 < counter.size(); ++i)
        laps.push_back({.startTick = counter[i].tick, .endTick = counter[i + 1].tick, .lapNumber = counter[i].value});
    return laps;
}

eLaps lapsWithoutLine(const eLogFileSpan& log)
{
    if (isLappedProject())
        return lapsByCounter(log);
    eLaps laps;
    if (theDesktopType != eProjectType::Drag) {
        appendLap(laps, log.startTick, log.endTick);
        return laps;
    }
    for (const eDragRun& run : findDragRuns(readSpeeds(log))) {
        appendLap(laps, run.startTick, run.endTick);
        laps.back().complete = run.complete;
    }
    return laps;
}

/// A start that is followed by another before any finish was a false one. Without a finish line, a stage lasts
/// until the next start or the end of the log.
eLaps stagesByLines(const eLogFileSpan& log)
{
    const std::span<const int> starts = ticksIn(theLapDetector.userLapStarts, log);
    const std::span<const int> ends = ticksIn(theLapDetector.userLapEnds, log);
    eLaps stages;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const int latest = i + 1 < starts.size() ? starts[i + 1] : log.endTick;
        const auto finish = std::upper_bound(ends.begin(), ends.end(), starts[i]);
        if (theLapDetector.finishPoint == kNoLinePoint)
            appendLap(stages, starts[i], latest);
        else if (finish != ends.end() && *finish <= latest)
            appendLap(stages, starts[i], *finish);
    }
    return stages;
}

/// Records the log's crossings on the way.
eLaps lapsByLines(const eLogFileSpan& log)
{
    if (theDesktopType == eProjectType::Rally) {
        theLapDetector.detectCrossingsTwoLines(log.startTick, log.endTick);
        return stagesByLines(log);
    }
    eLaps laps;
    if (isLappedProject()) {
        theLapDetector.detectCrossings(log.startTick, log.endTick);
        const std::span<const int> starts = ticksIn(theLapDetector.userLapStarts, log);
        for (std::size_t i = 1; i < starts.size(); ++i)
            appendLap(laps, starts[i - 1], starts[i]);
    }
    return laps;
}

void detectLapsOfFile(int file, const eLogFileSpan& log)
{
    const eLaps laps = lapsByLines(log);
    if (laps.empty())
        replaceLapsOfFile(file, lapsWithoutLine(log), eLapSource::Device);
    else
        replaceLapsOfFile(file, laps, eLapSource::StartLine);
}

/// What a line's point lies beside its position in whole GPS units, in true metres. Without it, rounding the point
/// for the side file could move the line by a unit, and lap times by a tick.
ePlanePoint remainderOf(ePlanePoint point)
{
    const eGpsPoint whole = mercatorToLatLon(point);
    const double scale = std::cos(whole.latitude / kGpsUnitsPerDegree * std::numbers::pi / 180);
    return (point - latLonToMercator(whole.longitude, whole.latitude)) * scale;
}

}  // namespace

eLogLines eLapDetector::lines() const
{
    return {{startPoint.x, startPoint.y}, {finishPoint.x, finishPoint.y}, lineWidth};
}

int eLapDetector::lapIndexAt(int frame) const
{
    const auto next =
        std::upper_bound(userLapStarts.begin(), userLapStarts.end(), std::int64_t{frame} * kTicksPerFrame);
    return static_cast<int>(next - userLapStarts.begin());
}

std::vector<int> eLapDetector::crossingsOf(ePlanePoint point, const eLogFileSpan& log) const
{
    if (point == kNoLinePoint)
        return {};
    const eLocalFrame frame(mercatorToLatLon(point));
    const ePath path = projectFixes(readGpsFixes(log), frame);
    const ePlanePoint centre = remainderOf(point);
    std::optional<eTimingLine> first;
    for (const eLoadedLogFile& earlier : theLogStore.loadedFiles) {
        if (!first && earlier.span.startTick < log.startTick)
            first = lineAcrossPath(projectFixes(readGpsFixes(earlier.span), frame), centre, lineWidth);
    }
    // A log that passes the same way takes its own angle, so that its times are the same whatever else is loaded.
    std::optional<eTimingLine> line = lineAcrossPath(path, centre, lineWidth);
    if (first && (!line || line->direction.dot(first->direction) < kHeadingTolerance))
        line = first;
    if (!line)
        return {};
    const eCrossingTimer timer(path, readSpeeds(log));
    return findLapStarts(path, *line, &timer);
}

void eLapDetector::detectCrossings(int startTick, int endTick)
{
    const eLogFileSpan log = {startTick, endTick};
    replaceTicks(userLapStarts, log, crossingsOf(startPoint, log));
}

void eLapDetector::detectCrossingsTwoLines(int startTick, int endTick)
{
    const eLogFileSpan log = {startTick, endTick};
    detectCrossings(startTick, endTick);
    replaceTicks(userLapEnds, log, crossingsOf(finishPoint, log));
}

void eLapDetector::detectLaps(bool fromReferenceTrack)
{
    if (fromReferenceTrack && !theReferenceTrack.isEmpty()) {
        startPoint = mercatorOf(theReferenceTrack.points().front());
        if (theDesktopType == eProjectType::Rally)
            finishPoint = mercatorOf(theReferenceTrack.points().back());
    }
    theLogStore.resetLapComparison();
    for (int file = 0; file < theLogStore.fileCount(); ++file)
        detectLapsOfFile(file, theLapTable.span(file));
    theLapTable.recountLaps();
}

void eLapDetector::detectLapsForLinesOf(int file)
{
    theLogStore.resetLapComparison();
    for (int other = 0; other < theLogStore.fileCount(); ++other) {
        eLoadedLogFile& log = theLogStore.loadedFiles[other];
        if (other == file) {
            detectLapsOfFile(file, log.span);
            log.lines = lines();
            continue;
        }
        const eLaps laps = lapsByLines(log.span);
        if (!laps.empty() && log.lapSource != eLapSource::Edited)
            replaceLapsOfFile(other, laps, eLapSource::StartLine);
    }
    theLapTable.recountLaps();
}

void eLapDetector::onFilesSwapped(int file, const eSwapShifts& shifts)
{
    for (std::vector<int>* ticks : {&userLapStarts, &userLapEnds}) {
        for (int& tick : *ticks)
            tick += shiftAfterSwap(tick, file, shifts);
        std::sort(ticks->begin(), ticks->end());
    }
}

void eLapDetector::onFileRemoved(int startTick, int endTick, int distance)
{
    for (std::vector<int>* ticks : {&userLapStarts, &userLapEnds}) {
        std::erase_if(*ticks, [&](int tick) { return tick >= startTick && tick <= endTick; });
        for (int& tick : *ticks)
            tick -= tick > endTick ? distance : 0;
    }
}

bool isLappedProject()
{
    return theDesktopType == eProjectType::Circuit || theDesktopType == eProjectType::None;
}

void detectLapsForDesktop(int startTick, int endTick)
{
    if (const int file = theLogStore.fileIndexAt(startTick); file >= 0)
        detectLapsOfFile(file, {startTick, endTick});
}

void detectDeviceLapsOfFile(int file)
{
    replaceLapsOfFile(file, lapsWithoutLine(theLapTable.span(file)), eLapSource::Device);
}

void detectDeviceLaps()
{
    theLapDetector.userLapStarts.clear();
    theLapDetector.userLapEnds.clear();
    theLogStore.resetLapComparison();
    for (int file = 0; file < theLogStore.fileCount(); ++file)
        detectDeviceLapsOfFile(file);
    theLapTable.recountLaps();
}
