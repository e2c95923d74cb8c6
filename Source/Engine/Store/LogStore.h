// Everything that is loaded: the logs one after another on a single tick line, with their samples, laps and
// bookmarks, and the cursor and lap comparison that all panes share.
#pragma once

#include "Engine/Base/Array.h"
#include "Engine/Store/Bookmark.h"
#include "Engine/Store/ChannelData.h"
#include "Engine/Store/DistanceTable.h"
#include "Engine/Store/LapComparisonState.h"
#include "Engine/Store/LapList.h"
#include "Engine/Store/LoadedLogFile.h"
#include "Engine/Store/LogLap.h"

#include <optional>

inline constexpr int kNoCursor = std::numeric_limits<int>::max();

/// Where a log starts that follows one ending at `tick`.
[[nodiscard]] constexpr int nextLogStart(int tick)
{
    return (tick / kLogStartAlignment + 1) * kLogStartAlignment;
}

/// The values are stored in files.
enum class eXAxisMode { Time = 0, Distance = 1 };

/// The samples of each slot; none for a slot that was never written.
using eChannelTable = std::vector<std::unique_ptr<eLogChannelData>>;

/// What a swap adds to the ticks of the two logs.
struct eSwapShifts {
    int first = 0;   ///< positive
    int second = 0;  ///< negative
};

/// Holds the data and keeps its parts consistent with each other. Decoding with its per-file state, lap detection and
/// the side file belong to the layers above. Only the bookmark edits send a broadcast; after any other change the
/// caller does.
class eLogStore : public eLapComparisonState {
public:
    int tickCount = 0;         ///< the length of the tick line; a log reader advances it
    int visibleTickCount = 0;  ///< the length that the views show
    int cursorTick = kNoCursor;
    bool playing = false;
    bool batchMode = false;  ///< no progress displays

    std::vector<eLoadedLogFile> loadedFiles;  ///< in time order
    eLapList laps;                            ///< in time order, and so by `fileIndex`
    eDistanceTable distanceTable;
    eSpeedSource speedSource = eSpeedSource::Alias;

    eXAxisMode xAxisMode = eXAxisMode::Distance;
    bool normalizeDistance = false;

    /// Drops all logs and the device dictionary. The cursor and the choices of the comparison stay.
    void clear();

    // Samples

    /// None for a slot that was never written or is out of range.
    [[nodiscard]] eLogChannelData* channelData(int slot) const
    {
        return slot >= 0 && slot < kChannelSlotCount ? m_channels[slot].get() : nullptr;
    }

    /// The samples behind a channel, bit or alias id; none also for no channel and for a constant.
    [[nodiscard]] const eLogChannelData* samplesOf(eChannelId id) const;

    /// Creates the record when absent, with the width and sign that the registry now gives the slot.
    eLogChannelData& ensureChannelData(int slot)
    {
        if (!m_channels[slot])
            m_channels[slot] = std::make_unique<eLogChannelData>(slot);
        return *m_channels[slot];
    }

    void removeChannelData(int slot) { m_channels[slot].reset(); }

    /// Where the channel's samples begin to count in the log that holds `tick`: that log's start when a sample from
    /// before it runs on into it (a camera may have been started before the logger), else the channel's first sample
    /// from there on, which lies behind that log when it has none; `kEndOfTime` without one. A log never shows the
    /// last value of an earlier one.
    [[nodiscard]] int firstOwnTick(const eLogChannelData& data, int tick) const;

    /// The buffer whose sample is in force at the tick: the last with samples that starts at or before it, and -1
    /// before `firstOwnTick`. Within a log the last sample holds across gaps and after the channel's end.
    [[nodiscard]] int bufferInForceAt(const eLogChannelData& data, int tick) const;

    /// Where the samples of a buffer stop being in force: at the next buffer's first sample, or where the next log
    /// begins after the buffer's last sample, whichever comes first.
    [[nodiscard]] int heldUntil(const eLogChannelData& data, int index) const;

    /// Takes all records out, so that they can be put back in other slots. A record keeps its width and sign.
    [[nodiscard]] eChannelTable saveChannelTable();
    void restoreChannelTable(eChannelTable table);

    /// One 25 Hz sample at `tickCount`. A slot out of range takes none.
    void appendLoggerValue(int slot, std::uint16_t value);

    // Logs

    /// A packet log begins, before its first sample is stored: clears the store unless `append`, ends the comparison,
    /// hands the header to the device dictionary, adds the log's record and returns its start, the new `tickCount`.
    int beginLogFile(const wxString& path, const eLogHeader& header, bool append);

    /// The same for a fixed-record log, also before its first sample.
    int addLoadedFile(const wxString& path, bool append);

    /// The log that was begun last, of either kind, ends at `tickCount`, which is published.
    void endLogFile();

    /// Shows the views what has been written so far.
    void publishTickCount();

    [[nodiscard]] int fileCount() const { return static_cast<int>(loadedFiles.size()); }

    /// The last log that starts at or before the tick, or -1.
    [[nodiscard]] int fileIndexAt(int tick) const;

    /// The start of that log; 0 before the first.
    [[nodiscard]] int logStartAt(int tick) const;

    /// All zero without a log.
    [[nodiscard]] eLogHeader firstFileHeader() const;

    /// Drops the log with its samples, laps and bookmarks, moves the later logs back and rebuilds the distances.
    /// Returns by how many ticks they moved. The caller saves the side file before, and matches the circuit after.
    int removeLogFile(int file);

    /// Exchanges a log with the next one in time, and rebuilds the distances.
    eSwapShifts swapLogFileWithNext(int file);

    // Laps. An index is a position in `laps`.

    [[nodiscard]] int lapCount() const { return static_cast<int>(laps.size()); }
    [[nodiscard]] bool isLap(int lap) const { return lap >= 0 && lap < lapCount(); }

    /// The number of laps in the files before it.
    [[nodiscard]] int firstLapOfFile(int file) const;
    [[nodiscard]] int lapCountOfFile(int file) const { return firstLapOfFile(file + 1) - firstLapOfFile(file); }
    [[nodiscard]] bool isFirstLapOfFile(int lap) const;

    /// The number to show: its log's first lap number plus its position in the log. 0 for an index that is no lap.
    [[nodiscard]] int lapNumberOfLap(int lap) const;

    /// The lap that holds the tick, or -1.
    [[nodiscard]] int lapIndexAt(int tick) const;

    /// The first lap that ends after the tick, or `lapCount`.
    [[nodiscard]] int firstLapEndingAfter(int tick) const;

    /// The lap before it in the same log then ends there.
    void setLapStart(int lap, int tick);
    void setLapEnd(int lap, int tick) { laps.edit()[lap].endTick = tick; }

    /// The lap before it in the same log takes over its time.
    void deleteLap(int lap);

    // Cursor

    void clearCursor() { cursorTick = kNoCursor; }

    /// No cursor for a tick at or past `visibleTickCount`. Returns the argument.
    int setCursor(int tick);

    /// The cursor as the views show it: at the end of the x axis while there is none, so that every view, the video
    /// too, shows the same moment before the first click.
    [[nodiscard]] int shownCursorTick() const { return cursorTick == kNoCursor ? visibleLength() : cursorTick; }

    /// The tick that the cursor stands for. While laps are compared, `cursorTick` is a position on the x axis, counted
    /// from the base lap's start; this is then the tick at that position, kept within the base lap.
    [[nodiscard]] int absoluteCursorTick() const;

    /// The physical value at that tick, from its own log; before the channel's first sample there, that sample. Without
    /// a cursor: the last one, if the channel lasts to the end of the tick line.
    [[nodiscard]] std::optional<double> valueAtCursor(int slot) const;

    // Bookmarks. All edits but adding refresh the bookmark overview.

    /// In the order they were added.
    [[nodiscard]] const std::vector<eBookmark>& bookmarks() const { return m_bookmarks; }

    /// Every change of the bookmarks goes through here, and gives them a new revision.
    [[nodiscard]] std::vector<eBookmark>& editBookmarks();

    /// Differs after every change of the bookmarks from every revision before, so that a view can tell whether it
    /// shows them as they are.
    [[nodiscard]] std::uint64_t bookmarkRevision() const { return m_bookmarkRevision; }

    /// With `skipDuplicates`, refuses a report's bookmark where the user already has one.
    bool addBookmark(const eBookmark& bookmark, bool skipDuplicates = false);
    [[nodiscard]] bool hasUserBookmark(int start, int end) const;
    void removeReportBookmarks(int report);
    void detachBookmarkFromReport(int index);

    /// Its counterpart in the other lap of a comparison, or -1. Deleting and moving act on both.
    [[nodiscard]] int findPairedBookmark(int index) const;
    void deleteBookmark(int index);
    void moveBookmark(int index, const eBookmark& edited);

    // Distance and lap comparison

    /// From `speedSource`.
    void buildDistanceTable();
    [[nodiscard]] bool hasDistance() const { return distanceTable.hasDistance(); }
    [[nodiscard]] int tickIndexForDistance(eMillimetres distance) const { return distanceTable.tickFor(distance); }

    /// 0 for an index that is no lap.
    [[nodiscard]] eMillimetres lapDistance(int lap) const;

    /// Starts a comparison of two existing laps, with new distances and time slip. Returns the time slip's id.
    eChannelId compareLaps(int base, int compared, eXAxisMode axis, bool normalize, eSpeedSource source);
    void rebuildTimeSlipChannel(int base, int compared);
    void endLapComparison();

    /// Ends the comparison and forgets which laps were chosen.
    void resetLapComparison();

    /// The comparison and the choice of its laps as one value, to keep and to put back whole.
    [[nodiscard]] const eLapComparisonState& lapComparisonState() const { return *this; }
    eLapComparisonState& lapComparisonState() { return *this; }

    /// The compared lap's `alignOffset`.
    [[nodiscard]] int currentLapOffset() const { return isLap(comparedLap) ? laps[comparedLap].alignOffset : 0; }
    void setCurrentLapOffset(int offset);

    /// The extent of the x axis: `visibleTickCount`, or in a comparison the longer lap, in ticks or in axis units.
    [[nodiscard]] int visibleLength() const;

private:
    eChannelTable m_channels = eChannelTable(kChannelSlotCount);
    std::vector<eBookmark> m_bookmarks;
    std::uint64_t m_bookmarkRevision = 0;
};

extern eLogStore theLogStore;

/// Two positions, in ticks or in millimetres.
struct eLapRange {
    std::int64_t start = 0;
    std::int64_t end = 0;

    bool operator==(const eLapRange&) const = default;
};

/// In a comparison, two ticks as counted from the start of the first lap that ends after `start`: in millimetres on the
/// distance axis. Otherwise, and without such a lap, the ticks themselves.
[[nodiscard]] eLapRange toLapRelativeRange(int start, int end, eXAxisMode axis = theLogStore.xAxisMode);
