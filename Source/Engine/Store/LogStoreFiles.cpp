// How logs enter, leave and change places on the store's tick line.
#include "Engine/Store/LogStore.h"

#include "Engine/Store/Dictionary/DeviceDictionary.h"

namespace {

/// Where the stretch of the tick line that belongs to a log ends: at the next log's start.
int territoryEnd(const eLogStore& store, int file)
{
    return file + 1 < store.fileCount() ? store.loadedFiles[file + 1].span.startTick : kEndOfTime;
}

/// A device's bookmark may run on after its log was cut off. One that reaches into the next log belongs to neither.
bool isBookmarkOf(const eLogStore& store, int file, const eBookmark& bookmark)
{
    return store.fileIndexAt(bookmark.start) == file && bookmark.end <= territoryEnd(store, file);
}

/// Moves a log's span and its laps.
void shiftLog(eLogStore& store, int file, int shift)
{
    eLogFileSpan& span = store.loadedFiles[file].span;
    span.startTick += shift;
    span.endTick += shift;
    for (eLogLap& lap : store.laps.edit()) {
        if (lap.fileIndex == file) {
            lap.startTick += shift;
            lap.endTick += shift;
        }
    }
}

void shiftBookmark(eBookmark& bookmark, int shift)
{
    bookmark.start += shift;
    bookmark.end += shift;
}

void endTickLineWithLastLog(eLogStore& store)
{
    store.tickCount = store.loadedFiles.empty() ? 0 : store.loadedFiles.back().span.endTick;
    store.visibleTickCount = store.tickCount;
}

}  // namespace

void eLogStore::clear()
{
    loadedFiles.clear();
    laps.edit().clear();
    editBookmarks().clear();
    distanceTable.clear();
    theDeviceDictionary.clear();
    m_channels = eChannelTable(kChannelSlotCount);
    playing = false;
    endTickLineWithLastLog(*this);
}

int eLogStore::addLoadedFile(const wxString& path, bool append)
{
    endLapComparison();
    if (append)
        tickCount = nextLogStart(tickCount);
    else
        clear();
    loadedFiles.push_back({.path = path, .span = {tickCount, tickCount}});
    return tickCount;
}

int eLogStore::beginLogFile(const wxString& path, const eLogHeader& header, bool append)
{
    const int startTick = addLoadedFile(path, append);
    loadedFiles.back().header = header;
    theDeviceDictionary.setVersion(header);
    return startTick;
}

void eLogStore::endLogFile()
{
    publishTickCount();
    if (!loadedFiles.empty() && loadedFiles.back().isPacketLog())
        theDeviceDictionary.applyTypeRanges();
}

void eLogStore::publishTickCount()
{
    visibleTickCount = tickCount;
    if (!loadedFiles.empty())
        loadedFiles.back().span.endTick = tickCount;
}

int eLogStore::fileIndexAt(int tick) const
{
    const auto later = std::partition_point(loadedFiles.begin(), loadedFiles.end(),
                                            [tick](const eLoadedLogFile& log) { return log.span.startTick <= tick; });
    return static_cast<int>(later - loadedFiles.begin()) - 1;
}

int eLogStore::logStartAt(int tick) const
{
    const int file = fileIndexAt(tick);
    return file < 0 ? 0 : loadedFiles[file].span.startTick;
}

eLogHeader eLogStore::firstFileHeader() const
{
    return loadedFiles.empty() ? eLogHeader{} : loadedFiles.front().header;
}

int eLogStore::removeLogFile(int file)
{
    resetLapComparison();
    const eLogFileSpan removed = loadedFiles[file].span;
    const int nextStart = territoryEnd(*this, file);
    const int distance = file + 1 < fileCount() ? nextStart - removed.startTick : 0;

    for (const auto& data : m_channels) {
        if (data) {
            data->removeBuffers(removed.startTick, nextStart);
            data->moveBuffers([&](int tick) { return tick >= nextStart ? -distance : 0; });
        }
    }

    std::vector<eBookmark>& bookmarks = editBookmarks();
    std::erase_if(bookmarks, [&](const eBookmark& mark) { return isBookmarkOf(*this, file, mark); });
    for (eBookmark& mark : bookmarks) {
        if (mark.start > removed.endTick)
            shiftBookmark(mark, -distance);
    }

    for (int later = file + 1; later < fileCount(); ++later)
        shiftLog(*this, later, -distance);
    std::erase_if(laps.edit(), [file](const eLogLap& lap) { return lap.fileIndex == file; });
    for (eLogLap& lap : laps.edit()) {
        if (lap.fileIndex > file)
            --lap.fileIndex;
    }
    loadedFiles.erase(loadedFiles.begin() + file);

    endTickLineWithLastLog(*this);
    buildDistanceTable();
    return distance;
}

eSwapShifts eLogStore::swapLogFileWithNext(int file)
{
    resetLapComparison();
    const int next = file + 1;
    const eLogFileSpan first = loadedFiles[file].span;
    const eLogFileSpan second = loadedFiles[next].span;
    const int end = territoryEnd(*this, next);
    const eSwapShifts shifts{.first = next + 1 < fileCount() ? end - second.startTick : nextLogStart(second.length()),
                             .second = first.startTick - second.startTick};

    const auto shiftAt = [&](int tick) {
        if (tick < first.startTick || tick >= end)
            return 0;
        return tick < second.startTick ? shifts.first : shifts.second;
    };
    for (const auto& data : m_channels) {
        if (data)
            data->moveBuffers(shiftAt);
    }

    for (eBookmark& mark : editBookmarks()) {
        if (isBookmarkOf(*this, file, mark) || isBookmarkOf(*this, next, mark))
            shiftBookmark(mark, shiftAt(mark.start));
    }

    shiftLog(*this, file, shifts.first);
    shiftLog(*this, next, shifts.second);
    eArray<eLogLap>& allLaps = laps.edit();
    const auto lapsBegin = allLaps.begin() + firstLapOfFile(file);
    const auto lapsEnd = allLaps.begin() + firstLapOfFile(next + 1);
    std::rotate(lapsBegin, allLaps.begin() + firstLapOfFile(next), lapsEnd);
    std::for_each(lapsBegin, lapsEnd, [&](eLogLap& lap) { lap.fileIndex = lap.fileIndex == file ? next : file; });
    std::swap(loadedFiles[file], loadedFiles[next]);

    endTickLineWithLastLog(*this);
    buildDistanceTable();
    return shifts;
}
