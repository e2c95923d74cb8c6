#include "UI/Project/GraphNavigation.h"

#include "Engine/Project/LapChoice.h"
#include "Engine/Project/LogRows.h"
#include "Engine/Store/LogStore.h"

namespace {

bool isCompared(int lap)
{
    return theLogStore.lapComparisonActive && (lap == theLogStore.baseLap || lap == theLogStore.comparedLap);
}

}  // namespace

void showRowInGraph(const eLogRow& row)
{
    if (row.file >= 0 && !isCompared(row.lap))
        leaveLapComparison();
}

void showBookmarkInGraph(const eBookmark& bookmark)
{
    if (!isCompared(theLogStore.lapIndexAt(bookmark.start))) {
        leaveLapComparison();
        theLogStore.setCursor(bookmark.start);
    }
}

void showLapChoiceInGraph(int lap)
{
    theLogStore.setCursor(theLogStore.lapComparisonActive ? 0 : theLogStore.laps[lap].startTick);
}
