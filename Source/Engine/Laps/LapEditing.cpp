#include "Engine/Laps/LapEditing.h"

#include "Engine/Base/Broadcast.h"
#include "Engine/Laps/LapRefresh.h"
#include "Engine/Store/LogStore.h"

namespace {

using eLaps = std::vector<eLogLap>;

bool liesInOrder(const eLaps& laps, const eLogFileSpan& log)
{
    int reached = log.startTick;
    for (const eLogLap& lap : laps) {
        if (lap.startTick < reached || lap.endTick <= lap.startTick)
            return false;
        reached = lap.endTick;
    }
    return reached <= log.endTick;
}

/// Lets `edit` change a copy of the log's laps, and takes the result if that is sound.
template <typename Edit>
bool editLapsOfFile(int file, Edit edit)
{
    const auto all = theLogStore.laps.begin();
    eLaps laps(all + theLogStore.firstLapOfFile(file), all + theLogStore.firstLapOfFile(file + 1));
    edit(laps);
    if (!liesInOrder(laps, theLapTable.span(file)))
        return false;
    theLogStore.resetLapComparison();
    replaceLapsOfFile(file, std::move(laps), eLapSource::Edited);
    theLapTable.recountLaps();
    return true;
}

/// Calls `edit(laps of the log, the lap among them)`.
template <typename Edit>
bool editLap(int lap, Edit edit)
{
    if (!theLogStore.isLap(lap))
        return false;
    const int file = theLogStore.laps[lap].fileIndex;
    const int position = lap - theLogStore.firstLapOfFile(file);
    return editLapsOfFile(file, [&](eLaps& laps) { edit(laps, laps.begin() + position); });
}

bool touchesPrevious(int lap)
{
    return theLogStore.isLap(lap) && !theLogStore.isFirstLapOfFile(lap) &&
           theLogStore.laps[lap - 1].endTick == theLogStore.laps[lap].startTick;
}

}  // namespace

bool insertLapStart(int tick)
{
    const int file = theLogStore.fileIndexAt(tick);
    if (file < 0)
        return false;
    return editLapsOfFile(file, [&](eLaps& laps) {
        const auto next = std::find_if(laps.begin(), laps.end(), [&](auto& lap) { return lap.startTick > tick; });
        eLogLap inserted = {.startTick = tick, .lapNumber = kInsertedLapNumber};
        inserted.endTick = next != laps.end() ? next->startTick : theLapTable.span(file).endTick;
        if (next != laps.begin()) {
            eLogLap& previous = *(next - 1);
            if (tick < previous.endTick) {
                inserted.endTick = previous.endTick;
                previous.endTick = tick;
            } else if (next == laps.end() && isLappedProject()) {
                inserted.startTick = previous.endTick;
                inserted.endTick = tick;
            }
        }
        laps.insert(next, inserted);
    });
}

bool moveLapStart(int lap, int tick)
{
    return editLap(lap, [&](eLaps&, eLaps::iterator moved) {
        moved->startTick = tick;
        if (touchesPrevious(lap))
            (moved - 1)->endTick = tick;
    });
}

bool moveLapEnd(int lap, int tick)
{
    if (touchesPrevious(lap + 1))
        return moveLapStart(lap + 1, tick);
    return editLap(lap, [&](eLaps&, eLaps::iterator moved) { moved->endTick = tick; });
}

bool deleteLapStart(int lap)
{
    return editLap(lap, [&](eLaps& laps, eLaps::iterator deleted) {
        if (touchesPrevious(lap))
            (deleted - 1)->endTick = deleted->endTick;
        laps.erase(deleted);
    });
}

bool deleteLapEnd(int lap)
{
    if (touchesPrevious(lap + 1))
        return deleteLapStart(lap + 1);
    return editLap(lap, [](eLaps& laps, eLaps::iterator deleted) { laps.erase(deleted); });
}

void replaceLapsOfFile(int file, std::vector<eLogLap> laps, eLapSource source)
{
    for (eLogLap& lap : laps) {
        lap.fileIndex = file;
        lap.alignOffset = 0;
    }
    eArray<eLogLap>& all = theLogStore.laps.edit();
    const auto place =
        all.erase(all.begin() + theLogStore.firstLapOfFile(file), all.begin() + theLogStore.firstLapOfFile(file + 1));
    all.insert(place, laps.begin(), laps.end());
    eLoadedLogFile& log = theLogStore.loadedFiles[file];
    log.lapSource = source;
    log.lines = source == eLapSource::StartLine ? std::optional(theLapDetector.lines()) : std::nullopt;
}

void acceptEditedTrack()
{
    theExclusionResetFlag = true;
    theLapTable.rebuildSectionTimes();
    refreshProjectView();
}

eLapSnapshot::eLapSnapshot() : m_laps(theLogStore.laps), m_comparison(theLogStore.lapComparisonState())
{
    for (const eLoadedLogFile& log : theLogStore.loadedFiles)
        m_logs.push_back({log.lapSource, log.lines, log.span.firstLapNumber});
}

void eLapSnapshot::restore() const
{
    if (m_logs.size() != theLogStore.loadedFiles.size())
        return;
    theLogStore.laps = m_laps;
    for (std::size_t file = 0; file < m_logs.size(); ++file) {
        theLogStore.loadedFiles[file].lapSource = m_logs[file].source;
        theLogStore.loadedFiles[file].lines = m_logs[file].lines;
        theLogStore.loadedFiles[file].span.firstLapNumber = m_logs[file].firstLapNumber;
    }
    theLogStore.lapComparisonState() = m_comparison;
    theLapDetector = m_detector;
    theExcludedRanges = m_exclusions;
    theLapTable = m_table;
    theReferenceTrack = m_track;
    theSelectedSegment = m_selectedSegment;
    refreshAllViews();
}
