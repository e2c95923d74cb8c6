#include "UI/Graph/GraphContainer.h"

#include "Engine/Base/Text.h"
#include "Engine/Graph/GraphTab.h"
#include "Engine/Graph/Playback.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Store/LogStore.h"
#include "UI/Files/WindowCapture.h"
#include "UI/Graph/GraphContextMenu.h"
#include "UI/Graph/GraphLogDrawer.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Graph/GraphNavigator.h"
#include "UI/Graph/Paint/Overlays.h"
#include "UI/Graph/Paint/Strips.h"
#include "UI/Theme/Scale.h"

#include <wx/bitmap.h>

namespace {

/// How far inside the axis area a click still counts as one on the plot's edge.
constexpr int kEdgeReach = 4;

int plotX(const wxMouseEvent& event)
{
    return event.GetX() - scaledAxisAreaWidth();
}

}  // namespace

eGraphContainer::eGraphContainer(eGraphLogWindow& owner)
    : ePaneCanvas(owner, [this](wxDC& dc, wxSize) { paint(dc); }), m_owner(owner), m_tabs(*this)
{
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
                             wxEVT_MIDDLE_DCLICK, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_MOTION})
        Bind(type, &eGraphContainer::onMouse, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        m_owner.navigator().setSize(GetClientSize());
        event.Skip();
    });
}

eGraphView eGraphContainer::view() const
{
    eGraphView view = m_owner.navigator().view();
    view.focused = m_owner.isActive();
    return view;
}

// Painting

void eGraphContainer::paint(wxDC& dc)
{
    if (const eGraphTab* tab = m_tabs.shownTab())
        m_painter.paint(dc, *tab, view());
    // Whether the graphs scroll, and how high the canvas needs to be, is known once they are laid out for the
    // picture; the scroll bars and the pane's layout follow after it.
    const bool overflowChanged = std::exchange(m_paintedOverflow, m_painter.graphsOverflow()) != m_paintedOverflow;
    const bool leastChanged = std::exchange(m_paintedLeastHeight, m_painter.leastHeight()) != m_paintedLeastHeight;
    if (overflowChanged || leastChanged)
        CallAfter([this] { m_owner.updateDisplay(); });
}

bool eGraphContainer::refreshIfChanged()
{
    // A canvas squeezed to nothing along one side is never painted, so its last picture would never match: asking
    // at every heartbeat would cost the toolkit's work for nothing.
    const wxSize size = GetClientSize();
    const eGraphLogDrawer* drawer = activeDrawer();
    if (!drawer || size.x <= 0 || size.y <= 0 || !IsShownOnScreen() || !m_painter.needsRepaint(drawer->tab(), view()))
        return false;
    Refresh(false);
    return true;
}

void eGraphContainer::copyToBitmap(const wxString& path)
{
    // A painter of its own, or the canvas would take this picture for the one on the screen.
    eGraphView shown = view();
    shown.size.IncTo({1, 1});
    if (const eGraphLogDrawer* drawer = activeDrawer())
        savePng(eTabPainter().picture(drawer->tab(), shown).ConvertToImage(), path);
}

// Mouse

void eGraphContainer::onMouse(wxMouseEvent& event)
{
    eGraphLogDrawer* drawer = activeDrawer();
    if (!drawer || !view().hasPlot())
        return;

    const int bookmark = bookmarkAt(view(), plotX(event));
    if (event.MiddleIsDown()) {
        const int anchor = std::exchange(m_panAnchorX, event.GetX());
        if (event.Dragging() && !isLiveLogging())
            m_owner.navigator().scrollByPixels(anchor - event.GetX());
    } else {
        if (event.LeftDown())
            onLeftDown(event, *drawer);
        else
            onLeftButton(event);
        showBookmarkTip(event.ButtonIsDown(wxMOUSE_BTN_ANY) ? -1 : bookmark);
        const eGraphView before = view();
        showResizePointer(drawer->handleDrag(before, event));
        // The compared lap dragged past the end lengthens the axis, under a view that stays where it was.
        if (theLogStore.visibleLength() != before.length)
            m_owner.navigator().keepShowingFrom(before.firstVisibleTick());
    }

    if (event.MiddleDClick())
        m_owner.zoomToSelection();
    if (event.LeftDClick())
        drawer->onAxisDoubleClick(view(), event.GetPosition());
    if (event.RightDown()) {
        showResizePointer(false);
        drawer->selectAt(view(), event.GetPosition(), false);
        eGraphContextMenu(m_owner, bookmark).show();
    }
    m_owner.updateDisplay();
}

void eGraphContainer::onLeftDown(const wxMouseEvent& event, eGraphLogDrawer& drawer)
{
    const eGraphView shown = view();
    if (!isInStrip(shown, event.GetY())) {
        if (!drawer.selectAt(shown, event.GetPosition(), true))
            onLeftButton(event);
    } else if (shown.comparison.active) {
        onSectionStripClick(event);
        onLeftButton(event);
    } else {
        onLapStripClick(event.GetX());
    }
}

void eGraphContainer::onLeftButton(const wxMouseEvent& event)
{
    eGraphNavigator& navigator = m_owner.navigator();
    if (isLiveLogging())
        return navigator.clearSelection();

    const int x = plotX(event);
    const bool onPlot = x >= -kEdgeReach;
    if (onPlot && event.LeftUp())
        return navigator.release(event.ShiftDown());

    if (onPlot && event.LeftDClick())
        navigator.openZoomBox(x);
    else if (navigator.isZoomBoxOpen())
        navigator.stretchZoomBox(x);
    else if (onPlot && event.LeftIsDown())
        navigator.dragTo(x, event.ShiftDown());
    else
        return;
    theBroadcast.send(eChange::CursorJump);
}

void eGraphContainer::onLapStripClick(int x)
{
    const std::optional<eLapBand> band = lapStripHitTest(view(), x);
    if (!band)
        return;
    if (band->kind == eLapBandKind::OutLap)
        m_owner.zoomToOutLap(band->index);
    else if (band->kind == eLapBandKind::InLap)
        m_owner.zoomToInLap(band->index);
    else
        m_owner.zoomToLap(band->index);
}

void eGraphContainer::onSectionStripClick(const wxMouseEvent& event)
{
    const int section = sectionStripHitTest(view(), event.GetX());
    if (!event.ShiftDown()) {
        if (!event.ControlDown())
            m_owner.zoomToSections(section);
    } else if (section < 0 || m_pickedSection < 0) {
        m_pickedSection = section;
    } else {
        m_owner.zoomToSections(std::exchange(m_pickedSection, -1), section);
    }
    theSelectedSegment = section;
    refreshTrackWindow();
}

void eGraphContainer::showBookmarkTip(int bookmark)
{
    wxString tip;
    if (bookmark >= 0)
        tip = elidedEnd(theLogStore.bookmarks()[bookmark].title) + "\n" +
              elidedEnd(theLogStore.bookmarks()[bookmark].text);
    if (tip == GetToolTipText())
        return;
    if (tip.empty())
        UnsetToolTip();
    else
        SetToolTip(tip);
}

void eGraphContainer::showResizePointer(bool resize)
{
    if (std::exchange(m_resizePointer, resize) != resize)
        SetCursor(resize ? wxCursor(wxCURSOR_SIZENS) : wxNullCursor);
}
