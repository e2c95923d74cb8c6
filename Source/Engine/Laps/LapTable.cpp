#include "Engine/Laps/LapTable.h"

#include "Engine/Base/Numbers.h"
#include "Engine/Base/ProjectType.h"
#include "Engine/Base/Saturate.h"
#include "Engine/Laps/ExcludedRanges.h"
#include "Engine/Laps/LapDetector.h"
#include "Engine/Laps/LapRefresh.h"
#include "Engine/Laps/LoggedMotion.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Store/LogStore.h"
#include "Engine/Track/CrossingTimer.h"
#include "Engine/Track/SegmentTimer.h"

eLapTable theLapTable;

namespace {

int timeBetween(int earlier, int later)
{
    return earlier == kMissingTime || later == kMissingTime ? kMissingTime : later - earlier;
}

int millisecondsInto(const eLogLap& lap, double tick)
{
    return roundToInt((tick - lap.startTick) * kMillisecondsPerTick);
}

std::span<const eLogLap> lapsOfFile(int file)
{
    return std::span(theLogStore.laps.items())
        .subspan(theLogStore.firstLapOfFile(file), theLogStore.lapCountOfFile(file));
}

std::span<eLogLap> editLapsOfFile(int file)
{
    return std::span(theLogStore.laps.edit())
        .subspan(theLogStore.firstLapOfFile(file), theLogStore.lapCountOfFile(file));
}

/// The device's own count goes on, unless the laps are not the ones that it counted.
void numberLaps(eLoadedLogFile& log)
{
    constexpr int kHighestCount = 1'000'000;
    const bool counted = isLappedProject() && log.lapSource != eLapSource::StartLine;
    const auto counter = counted ? readLapCounter(log.span) : std::vector<eCounterValue>();
    log.span.firstLapNumber = counter.empty() ? 0 : std::clamp(counter.front().value, 0, kHighestCount);
}

/// Also settles which runs are complete, since their ends may have been edited.
eFileSectionTimes timeDragRuns(int file)
{
    const std::vector<eSpeedSample> speeds = readSpeeds(theLogStore.loadedFiles[file].span);
    eFileSectionTimes table;
    for (eLogLap& run : editLapsOfFile(file)) {
        std::vector<int>& times = table.emplace_back();
        for (const int tick : dragDistanceTicks(speeds, run.startTick, run.endTick))
            times.push_back(millisecondsInto(run, tick));
        run.complete = times.size() == kDragDistanceCount;
        times.resize(kDragDistanceCount, kMissingTime);
    }
    return table;
}

/// The share of the track's length beyond which a lap went round twice, its crossing of the line between lost.
constexpr double kTwoPasses = 1.5;

/// The metres driven in the lap: by the speed channel where it runs through the lap, else along the fixes, which cut
/// across a dropout.
double drivenMetres(ePathSpan path, const eCrossingTimer& timer, const eLogLap& lap)
{
    const eSpeedDistance& distance = timer.distance();
    if (distance.covers(lap.startTick, lap.endTick))
        return distance.at(lap.endTick) - distance.at(lap.startTick);
    const std::vector<double> travelled = travelledDistances(pathAround(path, lap.startTick, lap.endTick));
    return travelled.empty() ? 0 : travelled.back();
}

/// Leaves in `markers` the first crossing of each boundary, and in `twice` whether each lap went round twice.
eFileSectionTimes timeTrackLaps(int file, const eSegmentTimer& timer, std::vector<std::optional<ePlanePoint>>& markers,
                                std::vector<bool>& twice)
{
    const eLogFileSpan& log = theLogStore.loadedFiles[file].span;
    const ePath path = projectFixes(readGpsFixes(log), timer.frame());
    const eCrossingTimer crossingTimer(path, readSpeeds(log));
    eFileSectionTimes table;
    twice.clear();
    for (const eLogLap& lap : lapsOfFile(file)) {
        twice.push_back(drivenMetres(path, crossingTimer, lap) > kTwoPasses * theReferenceTrack.length());
        std::vector<int>& times = table.emplace_back();
        for (const auto& crossing : timer.crossBoundaries(path, lap.startTick, lap.endTick, &crossingTimer)) {
            if (crossing && !markers[times.size()])
                markers[times.size()] = crossing->position;
            times.push_back(crossing ? millisecondsInto(lap, crossing->tick) : kMissingTime);
        }
        times.push_back(millisecondsInto(lap, lap.endTick));
    }
    return table;
}

std::vector<eFileSectionTimes> timeAlongTrack()
{
    const eSegmentTimer timer(theReferenceTrack);
    std::vector<std::optional<ePlanePoint>> markers(theReferenceTrack.segmentCount());
    std::vector<eFileSectionTimes> tables;
    int lap = 0;
    std::vector<bool> twice;
    for (int file = 0; file < theLogStore.fileCount(); ++file) {
        tables.push_back(timeTrackLaps(file, timer, markers, twice));
        for (std::size_t row = 0; row < tables.back().size(); ++row) {
            const std::vector<int>& times = tables.back()[row];
            if (twice[row] || std::find(times.begin(), times.end(), kMissingTime) != times.end())
                theExcludedRanges.exclude(eExclusionKind::Lap, lap, true);
            ++lap;
        }
    }
    for (std::size_t i = 0; i < markers.size(); ++i) {
        if (const auto& marker = markers[i]) {
            theReferenceTrack.markerPoints.push_back(
                {timer.frame().toEcef(*marker), segmentTypeColourLight(theReferenceTrack.segments()[i])});
        }
    }
    return tables;
}

}  // namespace

int eLapTable::fileCount() const
{
    return theLogStore.fileCount();
}

const eLogFileSpan& eLapTable::span(int file) const
{
    static const eLogFileSpan none;
    return file >= 0 && file < fileCount() ? theLogStore.loadedFiles[file].span : none;
}

int eLapTable::lapCount(int file) const
{
    return theLogStore.lapCountOfFile(file);
}

int eLapTable::totalLaps() const
{
    return theLogStore.lapCount();
}

int eLapTable::lapRowCount() const
{
    int rows = totalLaps();
    for (const eLoadedLogFile& log : theLogStore.loadedFiles)
        rows += log.span.firstLapNumber;
    return rows;
}

int eLapTable::firstLapOfFile(int file) const
{
    return theLogStore.firstLapOfFile(file);
}

bool eLapTable::isFirstLapOfFile(int lap) const
{
    return theLogStore.isFirstLapOfFile(lap);
}

int eLapTable::fileOfLap(int lap) const
{
    return theLogStore.isLap(lap) ? theLogStore.laps[lap].fileIndex : 0;
}

int eLapTable::lapNumberOfLap(int lap) const
{
    return theLogStore.lapNumberOfLap(lap);
}

wxString eLapTable::lapLabel(int lap) const
{
    return (fileCount() > 1 ? logLetter(fileOfLap(lap)) : wxString()) + intToString(lapNumberOfLap(lap) + 1);
}

int eLapTable::firstLapNumber() const
{
    return span(0).firstLapNumber;
}

int eLapTable::lastFileEndStep() const
{
    return span(fileCount() - 1).endStep();
}

std::optional<eBestLap> eLapTable::bestLapOfFile(int file) const
{
    std::optional<eBestLap> best;
    for (int lap = firstLapOfFile(file); lap < firstLapOfFile(file + 1); ++lap) {
        const eLogLap& record = theLogStore.laps[lap];
        const int time = millisecondsInto(record, record.endTick);
        if (record.complete && !theExcludedRanges.contains(lap) && (!best || time < best->milliseconds))
            best = {lap, time};
    }
    return best;
}

int eLapTable::sectionTimeAt(int lap, int section) const
{
    const int file = fileOfLap(lap);
    if (file >= std::ssize(m_sectionTimes))
        return 0;
    const eFileSectionTimes& table = m_sectionTimes[file];
    const int row = theLogStore.isLap(lap) ? lap - firstLapOfFile(file) : -1;
    if (row < 0 || row >= std::ssize(table) || table[row].empty())
        return kMissingTime;
    return section >= 0 && section < std::ssize(table[row]) ? table[row][section] : table[row].back();
}

std::vector<int> eLapTable::sectionEnds(int lap) const
{
    const int file = fileOfLap(lap);
    const int row = theLogStore.isLap(lap) ? lap - firstLapOfFile(file) : -1;
    if (file >= std::ssize(m_sectionTimes) || row < 0 || row >= std::ssize(m_sectionTimes[file]))
        return {};
    const std::vector<int>& times = m_sectionTimes[file][row];
    if (std::find(times.begin(), times.end(), kMissingTime) != times.end())
        return {};
    return times;
}

int eLapTable::sectorTimeAt(int lap, int sector) const
{
    return sectionTimeAt(lap,
                         theReferenceTrack.sectorEndSegment(std::min(sector, theReferenceTrack.sectorCount() - 1)));
}

int eLapTable::sectionDuration(int lap, int section) const
{
    return timeBetween(section > 0 ? sectionTimeAt(lap, section - 1) : 0, sectionTimeAt(lap, section));
}

int eLapTable::sectorDuration(int lap, int sector) const
{
    return timeBetween(sector > 0 ? sectorTimeAt(lap, sector - 1) : 0, sectorTimeAt(lap, sector));
}

void eLapTable::rebuildSectionTimes()
{
    theExcludedRanges.includeLaps(!theExclusionResetFlag);
    theReferenceTrack.markerPoints.clear();
    m_sectionTimes.clear();
    if (theDesktopType == eProjectType::Drag) {
        for (int file = 0; file < fileCount(); ++file)
            m_sectionTimes.push_back(timeDragRuns(file));
    } else if (theDesktopType != eProjectType::Dyno && !theReferenceTrack.isEmpty()) {
        m_sectionTimes = timeAlongTrack();
    }
    // The time slip passes through the section ends.
    if (theLogStore.lapComparisonActive) {
        theLogStore.rebuildTimeSlipChannel(theLogStore.baseLap, theLogStore.comparedLap);
        theBroadcast.send(eChange::Store);
    }
    refreshAllViews();
}

void eLapTable::recountLaps()
{
    for (eLoadedLogFile& log : theLogStore.loadedFiles)
        numberLaps(log);
    theExcludedRanges.followLaps();
    rebuildSectionTimes();
}

void eLapTable::appendFile(int startTick, bool append)
{
    if (!append)
        theExcludedRanges.clear();
    if (const int file = theLogStore.fileIndexAt(startTick); file >= 0)
        numberLaps(theLogStore.loadedFiles[file]);
    rebuildSectionTimes();
}

void eLapTable::removeFile(int file)
{
    if (file < std::ssize(m_sectionTimes))
        m_sectionTimes.erase(m_sectionTimes.begin() + file);
}

void eLapTable::swapFileWithNext(int file)
{
    if (file + 1 < std::ssize(m_sectionTimes))
        std::swap(m_sectionTimes[file], m_sectionTimes[file + 1]);
}

int countSourceLaps()
{
    if (theDesktopType != eProjectType::Rally || theLapDetector.hasUserLapStarts())
        return theLogStore.lapCount();
    return static_cast<int>(std::count_if(theLogStore.laps.begin(), theLogStore.laps.end(), [](const eLogLap& lap) {
        return theLogStore.loadedFiles[lap.fileIndex].lapSource != eLapSource::Device;
    }));
}

int sectionIndexAtLapTime(int ticks)
{
    int reached = 0;
    for (int section = 0; section < theReferenceTrack.segmentCount() && ticks >= reached; ++section) {
        const int duration = theLapTable.sectionDuration(theLogStore.baseLap, section);
        if (duration == kMissingTime)
            break;
        reached += duration / kMillisecondsPerTick;
        if (ticks < reached)
            return section;
    }
    return -1;
}
