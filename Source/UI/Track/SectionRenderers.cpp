#include "UI/Track/SectionRenderers.h"

#include "Engine/Analysis/SectionTable.h"
#include "Engine/Laps/ExcludedRanges.h"
#include "Engine/Store/LogStore.h"
#include "UI/Graph/Paint/Legend.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/DarkMode.h"

#include <wx/dc.h>
#include <wx/settings.h>

namespace {

constexpr eRgb kBestLapBar{168, 240, 170};
constexpr eRgb kRollingBestBar{189, 99, 197};
constexpr int kBarInset = 2;
constexpr int kBarsPerCellWidth = 10;
constexpr double kBarPitch = 1.2;
constexpr int kHeaderBorder = 2;

}  // namespace

void eCustomCellRenderer::Draw(wxGrid& grid, wxGridCellAttr& attribute, wxDC& dc, const wxRect& rect, int row,
                               int column, bool selected)
{
    if (selected) {
        // The toolkit's own selection cannot be told from the dark background once the grid has lost the focus.
        const wxGridCellAttrPtr highlighted(attribute.Clone());
        highlighted->SetBackgroundColour(grid.GetSelectionBackground());
        highlighted->SetTextColour(grid.GetSelectionForeground());
        wxGridCellStringRenderer::Draw(grid, *highlighted, dc, rect, row, column, false);
    } else {
        wxGridCellStringRenderer::Draw(grid, attribute, dc, rect, row, column, false);
    }

    wxRect bar(rect.x + kBarInset, rect.y, rect.width / kBarsPerCellWidth, rect.height);
    const auto drawBar = [&](eRgb colour) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(toColour(colour));
        dc.DrawRectangle(bar);
        bar.x += truncateToInt(bar.width * kBarPitch);
    };
    if (m_markBestLap)
        drawBar(kBestLapBar);
    if (m_markRollingBest)
        drawBar(kRollingBestBar);
}

wxGridCellRenderer* eCustomCellRenderer::Clone() const
{
    return new eCustomCellRenderer(m_markRollingBest, m_markBestLap);
}

void eCustomColumnHeaderRenderer::DrawBorder(const wxGrid& /*grid*/, wxDC& dc, wxRect& rect) const
{
    dc.SetPen(systemColour(wxSYS_COLOUR_BTNSHADOW));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
    dc.SetPen(*wxWHITE_PEN);
    dc.DrawLine(rect.x, rect.y + 1, rect.x, rect.GetBottom());
    dc.DrawLine(rect.x + 1, rect.y + 1, rect.GetRight(), rect.y + 1);
    rect.Deflate(kHeaderBorder);
    if (m_excludedStyle)
        return;

    const int radius = rect.height / 6;
    dc.SetPen(m_dot);
    dc.SetBrush(m_dot);
    dc.DrawCircle(rect.x + rect.width / 6, rect.y + rect.height / 2, radius);
}

void eCustomColumnHeaderRenderer::DrawLabel(const wxGrid& grid, wxDC& dc, const wxString& text, const wxRect& rect,
                                            int horizontalAlignment, int verticalAlignment, int /*orientation*/) const
{
    dc.SetFont(m_excludedStyle ? grid.GetLabelFont().Italic() : grid.GetLabelFont().Bold());
    dc.SetTextForeground(grid.GetLabelTextColour());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.DrawLabel(text, rect, horizontalAlignment | verticalAlignment);
}

eCustomColumnHeadersProvider::eCustomColumnHeadersProvider(const eSectionTable& table)
    : m_table(table), m_excludedLap({}, true), m_baseLap(kBaseLapMark(), false),
      m_comparedLap(kComparedLapMark(), false)
{
}

const wxGridColumnHeaderRenderer& eCustomColumnHeadersProvider::GetColumnHeaderRenderer(int column)
{
    if (const std::optional<int> lap = m_table.lapOfColumn(column)) {
        if (theExcludedRanges.contains(*lap))
            return m_excludedLap;
        if (theLogStore.baseLapChosen && *lap == theLogStore.baseLap)
            return m_baseLap;
        if (theLogStore.comparedLapChosen && *lap == theLogStore.comparedLap)
            return m_comparedLap;
    }
    return wxGridCellAttrProvider::GetColumnHeaderRenderer(column);
}
