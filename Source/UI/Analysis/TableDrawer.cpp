#include "UI/Analysis/TableDrawer.h"

#include "UI/Panes/ContainerPane.h"

#include <wx/clipbrd.h>
#include <wx/dcmemory.h>
#include <wx/scrolbar.h>

namespace {

std::optional<eCellPosition> neighbourForKey(eCellPosition cell, int key)
{
    switch (key) {
    case WXK_LEFT: return eCellPosition{cell.column - 1, cell.row};
    case WXK_RIGHT: return eCellPosition{cell.column + 1, cell.row};
    case WXK_UP: return eCellPosition{cell.column, cell.row + 1};
    case WXK_DOWN: return eCellPosition{cell.column, cell.row - 1};
    default: return std::nullopt;
    }
}

}  // namespace

eTableDrawer::eTableDrawer(eContainerPane& pane) : ePaneCanvas(pane, [this](wxDC& dc, wxSize size) { paint(dc, size); })
{
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_LEFT_UP, wxEVT_MOTION})
        Bind(type, &eTableDrawer::onMouse, this);
    Bind(wxEVT_MOUSEWHEEL, &eTableDrawer::onWheel, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        updateScrollBars();
    });
}

void eTableDrawer::setPicture(eTablePicture picture)
{
    m_picture = std::move(picture);
    wxBitmap pixel(1, 1);
    wxMemoryDC measure(pixel);
    m_picture.room = leastRoom(measure, m_picture);
    m_selection.keepInside(grid());
    updateScrollBars();
    redraw();
}

void eTableDrawer::setScrollBars(wxScrollBar* horizontal, wxScrollBar* vertical)
{
    m_scrollBars[0] = horizontal;
    m_scrollBars[1] = vertical;
    for (wxScrollBar* bar : m_scrollBars) {
        bar->Bind(wxEVT_SCROLL_CHANGED, [this](wxScrollEvent&) { updateScrollBars(); });
        for (const auto& type : {wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
                                 wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM}) {
            bar->Bind(type, [this, bar](wxScrollEvent& event) {
                (bar == m_scrollBars[0] ? m_scroll.x : m_scroll.y) = event.GetPosition();
                updateScrollBars();
                redraw();
            });
        }
    }
    updateScrollBars();
}

void eTableDrawer::updateScrollBars()
{
    if (!m_scrollBars[0] || !m_scrollBars[1])
        return;
    if (m_scrollBars[0]->IsShown())
        m_scroll.x = m_scrollBars[0]->GetThumbPosition();
    if (m_scrollBars[1]->IsShown())
        m_scroll.y = m_scrollBars[1]->GetThumbPosition();
    const eTableLayout shown = layout();
    m_scroll = shown.scroll();
    const wxSize range = shown.scrollRange();
    const wxSize content = shown.contentSize();
    bool changed = false;
    for (const bool across : {true, false}) {
        wxScrollBar* bar = m_scrollBars[across ? 0 : 1];
        const int length = across ? content.x : content.y;
        const int page = length - (across ? range.x : range.y);
        const bool needed = page < length;
        if (needed)
            bar->SetScrollbar(across ? m_scroll.x : m_scroll.y, page, length, std::max(1, page * 9 / 10));
        if (needed != bar->IsShown()) {
            bar->Show(needed);
            changed = true;
        }
    }
    if (changed)
        GetParent()->Layout();
}

void eTableDrawer::onWheel(wxMouseEvent& event)
{
    const eTableLayout shown = layout();
    const bool across = event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL || event.ShiftDown();
    if ((across ? shown.scrollRange().x : shown.scrollRange().y) == 0) {
        event.Skip();
        return;
    }
    // A notch moves a row or a column; the wheel turned towards the user shows the rows below.
    const wxSize cell = shown.cellRect({}).GetSize();
    const int notches = event.GetWheelRotation() / std::max(1, event.GetWheelDelta());
    (across ? m_scroll.x : m_scroll.y) -= notches * (across ? cell.x : cell.y);
    m_scroll = m_picture.layoutIn(GetClientSize(), m_scroll).scroll();
    for (wxScrollBar* bar : m_scrollBars) {
        if (bar && bar->IsShown())
            bar->SetThumbPosition(bar == m_scrollBars[0] ? m_scroll.x : m_scroll.y);
    }
    redraw();
}

void eTableDrawer::setMarkers(const eTableMarkers& markers)
{
    if (std::exchange(m_markers, markers) != markers)
        Refresh(false);
}

void eTableDrawer::redraw()
{
    m_layer = wxBitmap();
    Refresh(false);
}

void eTableDrawer::paint(wxDC& dc, wxSize size)
{
    if (layout().isEmpty())
        return;
    if (!m_layer.IsOk() || m_layer.GetLogicalSize() != size) {
        m_layer.CreateWithDIPSize(size, GetContentScaleFactor(), 24);
        wxMemoryDC layer(m_layer);
        m_written = paintTable(layer, size, m_picture, m_selection, m_scroll);
    }
    dc.DrawBitmap(m_layer, 0, 0);
    drawCursorMarker(dc, layout(), m_markers, m_written);
}

void eTableDrawer::moveSelection(eCellPosition cell, bool extend)
{
    const eTableSelection before = m_selection;
    m_selection.moveTo(cell, extend, grid());
    if (m_selection != before)
        redraw();
}

void eTableDrawer::onMouse(wxMouseEvent& event)
{
    event.Skip();
    if (event.GetEventType() == wxEVT_MOTION && (!event.Dragging() || event.RightIsDown()))
        return;
    if (const auto cell = layout().cellAt(event.GetPosition()))
        moveSelection(*cell, event.LeftUp() || event.Dragging());
}

void eTableDrawer::onKey(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (const auto cell = neighbourForKey(m_selection.current, key)) {
        moveSelection(*cell, event.ShiftDown());
    } else if (key == 'C' && event.ControlDown()) {
        copyCells();
    } else if (key == 'A' && event.ControlDown()) {
        m_selection.selectAll(grid());
        redraw();
    } else {
        event.Skip();
    }
}

void eTableDrawer::copyCells() const
{
    const wxClipboardLocker opened;
    if (!opened)
        return;
    const eBytes block = cellsAsPrivateBlock(grid(), m_selection.block());
    auto* table = new wxCustomDataObject(wxDataFormat(kTableClipboardType));
    table->SetData(block.size(), block.data());
    auto* both = new wxDataObjectComposite;
    both->Add(new wxTextDataObject(cellsAsText(grid(), m_selection.block())), true);
    both->Add(table);
    wxTheClipboard->SetData(both);
}
