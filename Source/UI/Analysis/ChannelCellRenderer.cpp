#include "UI/Analysis/ChannelCellRenderer.h"

#include "UI/Analysis/ChannelReportGrid.h"
#include "UI/Graph/Paint/Legend.h"

#include <wx/dc.h>

namespace {

constexpr int kIconMargin = 2;
constexpr int kLapMarkSize = 4;
constexpr int kLapMarkInset = 7;

const eChannelReportGrid& reportOf(const wxGrid& grid)
{
    return static_cast<const eChannelReportGrid&>(grid);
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
    wxGridCellStringRenderer::Draw(grid, attributes, dc, area, row, column, reportOf(grid).isRowSelected(row));
}

void eChannelCellRenderer::Draw(wxGrid& grid, wxGridCellAttr& attributes, wxDC& dc, const wxRect& area, int row,
                                int column, bool)
{
    const bool selected = reportOf(grid).isRowSelected(row);
    const int indent = m_icon.GetWidth() + 2 * kIconMargin;
    wxGridCellRenderer::Draw(grid, attributes, dc, area, row, column, selected);  // NOLINT: only the background
    eReportCellRenderer::Draw(grid, attributes, dc, {area.x + indent, area.y, area.width - indent, area.height}, row,
                              column, selected);
    dc.DrawBitmap(m_icon, area.x + kIconMargin, area.y + (area.height - m_icon.GetHeight()) / 2, true);

    if (reportOf(grid).rowsPerChannel() > 1) {
        drawLapMark(dc, area, area.height / 4, kBaseLapMark());
        drawLapMark(dc, area, area.height / 4 + area.height / 2, kComparedLapMark());
    }
}
