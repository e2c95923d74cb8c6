// The table of a channel report: for each channel its name, value, extremes and unit.
#pragma once

#include "Engine/Analysis/ChannelReport.h"
#include "Engine/Analysis/CursorTicks.h"

#include <wx/grid.h>

/// Only shows the report, which must outlive its use. Its cells hold texts, so it can be painted during a load.
class eChannelReportGrid : public wxGrid {
public:
    eChannelReportGrid(wxWindow* parent, const eChannelReport& report);

    /// Rows, columns and all cells.
    void rebuild(const eCursorTicks& cursor, const std::optional<eFrameRange>& selectionSteps);

    /// Only the values, and only if the cursor is elsewhere than last time.
    void refreshValues(const eCursorTicks& cursor);

    /// Repaints the selection, and scrolls to a channel.
    void showSelection(std::optional<int> channel);

    /// Two while laps are compared.
    [[nodiscard]] int rowsPerChannel() const { return m_rowsPerChannel; }
    [[nodiscard]] bool isRowSelected(int row) const { return m_report.selection().contains(row / m_rowsPerChannel); }

private:
    void applyColours();
    void resetTable();
    void fillName(int row, const eChannelRef& channel);
    void fillExtremes(int row, const eChannelRef& channel, const std::optional<eFrameRange>& frames);
    void fillValues();
    void setNumber(int row, int column, const wxString& text);
    void autoSizeColumns();

    const eChannelReport& m_report;
    int m_rowsPerChannel = 1;
    eCursorTicks m_cursor;
};
