#include "UI/Graph/Paint/GraphView.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Store/LogStore.h"
#include "UI/Graph/Paint/Ruler.h"
#include "UI/Theme/Scale.h"

namespace {

/// Above this zoom the scroll range ends one unit early.
constexpr double kCloseZoom = 8;

/// The cursor line stays this far from the right edge.
constexpr int kCursorInset = 3;

}  // namespace

eGraphView eGraphView::of(wxSize size, double zoom, double scrollPosition)
{
    return {.size = size,
            .zoom = zoom,
            .scrollPosition = scrollPosition,
            .length = theLogStore.visibleLength(),
            .comparison = eLapComparison::current(),
            .display = theGraphDisplay};
}

void eGraphView::placeCursor(double position)
{
    cursor = position;
    cursorPixel = roundToInt(tickToPixel(position));
}

wxRect eGraphView::plotRect() const
{
    return {0, 0, size.x, size.y - rulerHeight()};
}

int eGraphView::plotWidth() const
{
    return size.x - scaledAxisAreaWidth();
}

bool eGraphView::hasPlot() const
{
    return zoom > 0 && plotWidth() >= zoom && plotRect().height > 0;
}

int eGraphView::scrollableLength() const
{
    const double visible = std::ceil(std::max(plotWidth(), 0) / zoom);
    return std::max(truncateToInt(length - (zoom > kCloseZoom ? 1 : 0) - visible), 0);
}

int eGraphView::firstVisibleTick() const
{
    return truncateToInt(scrollableLength() * scrollPosition / kScrollRange);
}

int eGraphView::lastVisibleTick() const
{
    return truncateToInt(firstVisibleTick() + std::ceil(std::max(plotWidth(), 0) / zoom));
}

int eGraphView::shownCursorPixel() const
{
    return std::max(std::min(cursorPixel, plotWidth() - kCursorInset), 0);
}

bool eGraphView::cursorInSight() const
{
    if (cursorPixel < 0)
        return false;
    return cursorPixel <= plotWidth() || (cursor >= length && lastVisibleTick() + 1 >= length);
}

std::optional<int> eGraphView::referencePosition() const
{
    if (!selection)
        return std::nullopt;
    return std::max(std::min(truncateToInt(selection->start), length), 0);
}
