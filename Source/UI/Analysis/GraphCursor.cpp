#include "UI/Analysis/GraphCursor.h"

#include "UI/Graph/GraphLogWindow.h"

eCursorTicks graphCursorTicks(bool keepExcluded)
{
    return theGraphLogWindow ? cursorTicksAt(theGraphLogWindow->cursor(), keepExcluded) : eCursorTicks();
}

std::optional<eFrameRange> graphSelectionSteps()
{
    const std::optional<eGraphSelection> selection = theGraphLogWindow ? theGraphLogWindow->selection() : std::nullopt;
    if (!selection)
        return std::nullopt;
    return selectionSteps(selection->start, selection->end);
}
