#include "UI/Graph/GraphNavigator.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Graph/Playback.h"
#include "Engine/Store/LogStore.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

constexpr double kZoomStep = 2;
constexpr double kRangeFill = 0.95;
constexpr double kPixelsPerStep = 2;

/// The view scrolls to keep a moving cursor this far from its edges.
constexpr double kEdgePixels = 100;

double minimumZoom()
{
    return theLogStore.lapComparisonActive ? eGraphNavigator::kMinComparisonZoom : eGraphNavigator::kMinZoom;
}

double limitedZoom(double zoom)
{
    return std::clamp(zoom, minimumZoom(), eGraphNavigator::kMaxZoom);
}

double onAxis(double position)
{
    return std::clamp<double>(position, 0, theLogStore.visibleLength());
}

/// At least one pixel, so that it can be divided by.
int usableWidth(const eGraphView& view)
{
    return std::max(view.plotWidth(), 1);
}

/// The most pixels that a gliding view waits for, so that it moves by whole pixels.
constexpr int kMostGlidePixels = 16;

/// The fewest ticks by which a view at that zoom moves by a whole number of pixels, every sample keeping its place
/// within its pixel column; at least one pixel's worth where no such number is near.
int glideTicks(double zoom)
{
    if (zoom >= 1)
        return 1;
    for (int pixels = 1; pixels <= kMostGlidePixels; ++pixels) {
        const double ticks = pixels / zoom;
        if (std::abs(ticks - std::round(ticks)) < 1e-6 * ticks)
            return roundToInt(ticks);
    }
    return ceilToInt(1 / zoom);
}

}  // namespace

void eGraphNavigator::setSize(wxSize canvasSize)
{
    m_size = canvasSize;
    (void)refitWholeAxis();
}

eGraphView eGraphNavigator::view() const
{
    eGraphView view = eGraphView::of(m_size, m_zoom, m_scrollPosition);
    view.graphsOffset = m_graphsOffset;
    view.placeCursor(cursor());
    view.selection = m_selection;
    view.rowsInSight = m_rowsInSight;
    return view;
}

// Zoom and scroll position

void eGraphNavigator::setZoom(double zoom)
{
    m_fitsWholeAxis = false;
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
}

void eGraphNavigator::setScrollPosition(double position)
{
    m_fitsWholeAxis = false;
    m_scrollPosition = std::clamp(position, 0.0, eGraphView::kScrollRange);
}

void eGraphNavigator::setFitsWholeAxis(bool fits)
{
    m_fitsWholeAxis = fits;
    (void)refitWholeAxis();
}

bool eGraphNavigator::refitWholeAxis()
{
    const int length = theLogStore.visibleLength();
    const eGraphView shown = view();
    if (!m_fitsWholeAxis || length <= 0 || shown.plotWidth() <= 0 || shown.plotRect().height <= 0)
        return false;
    const std::pair before{m_zoom, m_scrollPosition};
    showRange({0, static_cast<double>(length)});
    // Where the widest zoom cannot hold it all, its end, as a view starts.
    if (view().scrollableLength() > 0)
        m_scrollPosition = eGraphView::kScrollRange;
    return before != std::pair{m_zoom, m_scrollPosition};
}

void eGraphNavigator::keepShowingFrom(int first)
{
    // A view of the whole axis follows its length.
    const int span = view().scrollableLength();
    if (m_fitsWholeAxis || span <= 0)
        return;
    // Half a tick on, so that rounding cannot leave the first tick one short.
    m_scrollPosition = std::clamp((first + 0.5) * eGraphView::kScrollRange / span, 0.0, eGraphView::kScrollRange);
}

void eGraphNavigator::setGraphsOffset(int pixels)
{
    m_graphsOffset = std::max(pixels, 0);
}

int eGraphNavigator::scrollSpanAt(double zoom) const
{
    return std::max(1, theLogStore.visibleLength() - ceilToInt(usableWidth(view()) / zoom));
}

void eGraphNavigator::zoomTo(double zoom)
{
    const double centre = m_selection ? std::midpoint(m_selection->start, m_selection->end) : cursor();
    const double pixel = view().tickToPixel(centre);
    const double first = scrollSpanAt(m_zoom) * m_scrollPosition / eGraphView::kScrollRange;
    const double oldZoom = std::exchange(m_zoom, limitedZoom(zoom));
    setScrollPosition((first + pixel / oldZoom - pixel / m_zoom) * eGraphView::kScrollRange / scrollSpanAt(m_zoom));
}

void eGraphNavigator::zoomIn()
{
    if (m_zoom < kMaxZoom)
        zoomTo(m_zoom * kZoomStep);
}

void eGraphNavigator::zoomOut()
{
    if (m_zoom > minimumZoom())
        zoomTo(m_zoom / kZoomStep);
}

void eGraphNavigator::zoomToRange(eAxisRange range)
{
    m_fitsWholeAxis = false;
    showRange(range);
}

void eGraphNavigator::showRange(eAxisRange range)
{
    const double width = usableWidth(view());
    m_zoom = range.end > range.start ? limitedZoom(width / (range.end - range.start) * kRangeFill) : kMaxZoom;
    const double first = std::midpoint(range.start, range.end) - width / 2 / m_zoom;
    m_scrollPosition =
        std::clamp(first * eGraphView::kScrollRange / scrollSpanAt(m_zoom), 0.0, eGraphView::kScrollRange);
}

void eGraphNavigator::zoomToSelection()
{
    if (!m_selection)
        return;
    const auto [start, end] = *m_selection;
    clearSelection();
    zoomToRange({std::min(start, end), std::max(start, end)});
    setCursor(std::midpoint(start, end));
}

void eGraphNavigator::scrollViewBy(double pixels)
{
    const int span = std::max(view().scrollableLength(), 1);
    setScrollPosition(m_scrollPosition + pixels / m_zoom * eGraphView::kScrollRange / span);
}

void eGraphNavigator::scrollByPixels(double pixels)
{
    scrollViewBy(pixels);
    keepCursorInView();
}

void eGraphNavigator::keepCursorInView()
{
    const eGraphView shown = view();
    setCursor(std::clamp(cursor(), shown.pixelToTick(0), shown.pixelToTick(usableWidth(shown))));
}

void eGraphNavigator::scrollToStart()
{
    setScrollPosition(0);
    setCursor(0);
}

void eGraphNavigator::scrollToEnd()
{
    setScrollPosition(eGraphView::kScrollRange);
    setCursor(theLogStore.visibleLength());
}

// Cursor

double eGraphNavigator::cursor() const
{
    return onAxis(m_followsStore ? theLogStore.shownCursorTick() : m_cursor);
}

void eGraphNavigator::settleCursor()
{
    if (!m_followsStore)
        return;
    m_cursor = cursor();
    m_cursorPlaced = theLogStore.cursorTick != kNoCursor;
    m_followsStore = false;
}

void eGraphNavigator::storeCursor(double position, int tick)
{
    m_cursor = position;
    m_followsStore = false;
    m_cursorPlaced = true;
    theLogStore.setCursor(tick);
}

void eGraphNavigator::setCursor(double position)
{
    position = onAxis(position);
    storeCursor(position, roundToInt(position));
    if (m_selection && m_gesture == eGesture::Keys)
        m_selection->end = position;
}

void eGraphNavigator::moveCursorBy(double steps, bool extendSelection)
{
    const double target = onAxis(cursor() + kPixelsPerStep * steps / m_zoom);
    if (extendSelection)
        stretchSelection(eGesture::Keys, cursor(), target);
    else
        clearSelection();

    const eGraphView shown = view();
    const double pixel = shown.tickToPixel(target);
    const double margin = std::min(kEdgePixels, usableWidth(shown) / 2.0);
    if (steps < 0 && pixel < margin)
        scrollViewBy(pixel - margin);
    else if (steps > 0 && pixel > shown.plotWidth() - margin)
        scrollViewBy(pixel - (shown.plotWidth() - margin));
    setCursor(target);
}

void eGraphNavigator::showPosition(double position)
{
    clearSelection();
    setCursor(position);
    const eGraphView shown = view();
    const double pixel = shown.tickToPixel(cursor());
    if (pixel < 0 || pixel > shown.plotWidth())
        scrollViewBy(pixel - shown.plotWidth() / 2.0);
}

void eGraphNavigator::jump(const eGraphJump& target)
{
    clearSelection();
    scrollToStart();
    moveCursorBy(target.cursor * m_zoom / kPixelsPerStep, false);
    setCursor(target.cursor);
    if (target.range)
        zoomToRange(*target.range);

    // Leaves room for one more step inwards.
    if (m_zoom * kZoomStep > kMaxZoom)
        zoomTo(kMaxZoom / kZoomStep);
}

bool eGraphNavigator::play(int elapsedMs)
{
    settleCursor();
    if (!m_cursorPlaced)
        scrollToStart();

    // The view scrolls as it would at the closest zoom, so it glides while the cursor crosses it once over the log.
    const ePlaybackStep step = playbackStep(cursor(), elapsedMs);
    const int shownFirst = view().firstVisibleTick();
    const double shownPosition = m_scrollPosition;
    const double zoom = std::exchange(m_zoom, kMaxZoom);
    moveCursorBy(step.advance * kMaxZoom / kPixelsPerStep, false);
    m_zoom = zoom;
    glideFrom(shownFirst, shownPosition);
    return !step.atEnd;
}

void eGraphNavigator::glideFrom(int shownFirst, double shownPosition)
{
    const int first = view().firstVisibleTick();
    const int period = glideTicks(m_zoom);
    const int glide = (first - shownFirst) / period * period;
    if (glide == 0) {
        m_scrollPosition = shownPosition;
        return;
    }
    // Half a tick on, so that rounding cannot leave the first tick one short.
    const int span = std::max(view().scrollableLength(), 1);
    setScrollPosition((shownFirst + glide + 0.5) * eGraphView::kScrollRange / span);
}

// Selection

void eGraphNavigator::clearSelection()
{
    m_selection.reset();
    m_gesture = eGesture::None;
}

void eGraphNavigator::stretchSelection(eGesture gesture, double from, double to)
{
    const bool continues = std::exchange(m_gesture, gesture) == gesture && m_selection;
    m_selection = eGraphSelection{continues ? m_selection->start : from, to};
}

double eGraphNavigator::positionAt(int pixel) const
{
    return onAxis(view().pixelToTick(std::max(pixel, 0)));
}

void eGraphNavigator::dragTo(int pixel, bool shift)
{
    const double position = positionAt(pixel);
    if (shift)
        stretchSelection(eGesture::ShiftDrag, position, position);
    else
        clearSelection();
    storeCursor(position, truncateToInt(position));
}

void eGraphNavigator::openZoomBox(int pixel)
{
    clearSelection();
    stretchZoomBox(pixel);
    m_ignoreNextRelease = true;
}

void eGraphNavigator::stretchZoomBox(int pixel)
{
    const double position = positionAt(pixel);
    stretchSelection(eGesture::ZoomBox, position, position);
    storeCursor(position, truncateToInt(position));
}

void eGraphNavigator::release(bool shift)
{
    if (std::exchange(m_ignoreNextRelease, false))
        return;
    const eGesture gesture = std::exchange(m_gesture, eGesture::None);
    const bool wasSelecting = gesture == eGesture::ShiftDrag || gesture == eGesture::ZoomBox;
    if (!wasSelecting || !m_selection || std::abs(m_selection->end - m_selection->start) < 1)
        clearSelection();
    else if (gesture == eGesture::ZoomBox && !shift)
        zoomToSelection();
}
