#include "UI/Project/GraphNavigation.h"

#include "Engine/Graph/ChannelExtremes.h"
#include "Engine/Project/LapChoice.h"
#include "Engine/Project/LogRows.h"
#include "Engine/Store/LogStore.h"
#include "UI/Graph/GraphLogWindow.h"

namespace {

bool isCompared(int lap)
{
    return theLogStore.lapComparisonActive && (lap == theLogStore.baseLap || lap == theLogStore.comparedLap);
}

/// Without a graph log the other panes still follow the store's cursor.
void moveCursorTo(int position)
{
    if (theGraphLogWindow)
        theGraphLogWindow->setCursorPosition(position);
    else
        theLogStore.setCursor(position);
}

}  // namespace

void showRowInGraph(const eLogRow& row)
{
    if (!theGraphLogWindow)
        return;
    if (isCompared(row.lap)) {
        showLapChoiceInGraph(row.lap);
        return;
    }
    leaveLapComparison();
    switch (row.kind) {
    case eLogRowKind::Log: theGraphLogWindow->zoomToLogFile(row.file); break;
    case eLogRowKind::OutLap: theGraphLogWindow->zoomToOutLap(row.file); break;
    case eLogRowKind::Lap: theGraphLogWindow->zoomToLap(row.lap); break;
    case eLogRowKind::InLap: theGraphLogWindow->zoomToInLap(row.file); break;
    case eLogRowKind::UnloadedLog: break;
    }
}

void showBookmarkInGraph(const eBookmark& bookmark)
{
    const int lap = theLogStore.lapIndexAt(bookmark.start);
    if (theLogStore.lapComparisonActive && !isCompared(lap)) {
        leaveLapComparison();
        showLapChoiceInGraph(lap >= 0 ? lap : theLogStore.baseLap);
    }
    moveCursorTo(lapRelativeX(bookmark.start, lap, lap != theLogStore.baseLap));
}

void showLapChoiceInGraph(int lap)
{
    const bool comparing = theLogStore.lapComparisonActive;
    moveCursorTo(comparing ? 0 : theLogStore.laps[lap].startTick);
    if (theGraphLogWindow && comparing)
        theGraphLogWindow->zoomToLaps(theLogStore.baseLap, theLogStore.comparedLap);
    else if (theGraphLogWindow)
        theGraphLogWindow->zoomToLaps(lap);
}
