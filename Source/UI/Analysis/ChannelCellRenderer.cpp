#include "UI/Analysis/ChannelCellRenderer.h"

#include "UI/Analysis/ChannelReportGrid.h"
#include "UI/Graph/Paint/Legend.h"
#include "UI/Graph/Paint/PaintTools.h"

namespace {

/// The desktop's button shadow cannot be told from the dark background.
constexpr eSchemeColour kUnfocusedSelection{{70, 70, 79}, {160, 160, 160}};

constexpr int kMargin = 2;
constexpr int kLapMarkSize = 4;
constexpr int kLapMarkInset = 7;

void drawCell(const wxGrid& grid, const wxGridCellAttr& attributes, wxDC& dc, const wxRect& area, int indent,
              wxGridCellCoords cell)
{
    const bool selected = static_cast<const eChannelReportGrid&>(grid).isRowSelected(cell.GetRow());
    const wxColour selection = grid.HasFocus() ? grid.GetSelectionBackground() : kUnfocusedSelection();
    fillRect(dc, area, selected ? selection : attributes.GetBackgroundColour());
    useText(dc, attributes.GetFont(), selected ? grid.GetSelectionForeground() : attributes.GetTextColour());
    const wxRect textArea(area.x + indent, area.y, area.width - indent - kMargin, area.height);
    grid.DrawTextRectangle(dc, grid.GetCellValue(cell), textArea, attributes);
}

void drawLapMark(wxDC& dc, const wxRect& area, int middle, const wxColour& colour)
{
    dc.SetPen(colour);
    dc.SetBrush(colour);
    dc.DrawEllipse(area.x + area.width - kLapMarkInset, area.y + middle - kLapMarkSize / 2, kLapMarkSize, kLapMarkSize);
}

}  // namespace

void eReportCellRenderer::Draw(wxGrid& grid, wxGridCellAttr& attributes, wxDC& dc, const wxRect& area, int row,
                               int column, bool)
{
    drawCell(grid, attributes, dc, area, kMargin, {row, column});
}

void eChannelCellRenderer::Draw(wxGrid& grid, wxGridCellAttr& attributes, wxDC& dc, const wxRect& area, int row,
                                int column, bool)
{
    drawCell(grid, attributes, dc, area, m_icon.GetWidth() + 2 * kMargin, {row, column});
    dc.DrawBitmap(m_icon, area.x + kMargin, area.y + (area.height - m_icon.GetHeight()) / 2, true);
    if (static_cast<const eChannelReportGrid&>(grid).rowsPerChannel() > 1) {
        drawLapMark(dc, area, area.height / 4, kBaseLapMark());
        drawLapMark(dc, area, area.height / 4 + area.height / 2, kComparedLapMark());
    }
}
