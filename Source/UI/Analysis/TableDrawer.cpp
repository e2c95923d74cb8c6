#include "UI/Analysis/TableDrawer.h"

#include <wx/clipbrd.h>
#include <wx/dcmemory.h>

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
}

void eTableDrawer::setPicture(eTablePicture picture)
{
    m_picture = std::move(picture);
    m_selection.keepInside(grid());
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
        paintTable(layer, size, m_picture, m_selection);
    }
    dc.DrawBitmap(m_layer, 0, 0);
    drawCursorMarker(dc, layout(), m_markers);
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
