// Draws the cells of a channel report, whose selection the grid itself knows nothing of.
#pragma once

#include <wx/grid.h>

/// For any cell of an `eChannelReportGrid`.
class eReportCellRenderer : public wxGridCellStringRenderer {
public:
    void Draw(wxGrid& grid, wxGridCellAttr& attributes, wxDC& dc, const wxRect& area, int row, int column,
              bool) override;
    [[nodiscard]] wxGridCellRenderer* Clone() const override { return new eReportCellRenderer; }
};

/// For a name: the group's icon before it, and while laps are compared a mark beside each lap's row.
class eChannelCellRenderer : public eReportCellRenderer {
public:
    explicit eChannelCellRenderer(const wxBitmap& icon) : m_icon(icon) {}

    void Draw(wxGrid& grid, wxGridCellAttr& attributes, wxDC& dc, const wxRect& area, int row, int column,
              bool) override;
    [[nodiscard]] wxGridCellRenderer* Clone() const override { return new eChannelCellRenderer(m_icon); }

private:
    wxBitmap m_icon;
};
