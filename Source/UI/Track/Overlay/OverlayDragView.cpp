#include "UI/Track/Overlay/OverlayDragView.h"

#include "Engine/Analysis/OverlayData.h"
#include "Engine/Graph/LapPass.h"
#include "Engine/Track/DragRuns.h"
#include "UI/Graph/Paint/Legend.h"
#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Track/Overlay/OverlayLegends.h"
#include "UI/Track/TrackPainting.h"

namespace {

constexpr int kNamePointSize = 12;
constexpr int kSmallestPointSize = 7;
constexpr int kColumnWidth = 3;
constexpr int kBarHeight = 20;

/// Between the bars, beyond them at both ends of a column, and between the last column and the legend.
constexpr int kGap = 20;

/// In legend widths.
constexpr double kLeftMargin = 1.1;

class eDragLayout {
public:
    eDragLayout(wxSize size, const eOverlayDragRuns& runs)
        : m_left(truncateToInt(kLeftMargin * colourLegendWidth())), m_right(size.x - colourLegendWidth()),
          m_pixelsPerMetre(std::max(m_right - kGap - m_left, 0) / eDragDistances[runs.lastColumn]), m_window(size)
    {
        const int height = static_cast<int>(runs.bars.size()) * (kBarHeight + kGap) - kGap;
        m_top = size.y / 2 - height / 2;
        m_bottom = m_top + height;
    }

    [[nodiscard]] int xAt(double metres) const { return nearPixel(metres * m_pixelsPerMetre + m_left, m_window); }
    [[nodiscard]] int barTop(int bar) const { return m_top + bar * (kBarHeight + kGap); }

    /// Cut off at the legend.
    [[nodiscard]] wxRect piece(int bar, int fromMetres, int toMetres) const
    {
        const int left = xAt(fromMetres);
        return {left, barTop(bar), std::min(xAt(toMetres), m_right) - left + 1, kBarHeight + 1};
    }

    [[nodiscard]] wxRect column(int index) const
    {
        return {xAt(eDragDistances[index]) - kColumnWidth / 2, m_top - kGap, kColumnWidth,
                m_bottom - m_top + 2 * kGap + 1};
    }

private:
    int m_left;
    int m_right;
    double m_pixelsPerMetre;
    wxRect m_window;
    int m_top = 0;
    int m_bottom = 0;
};

/// A narrow pane gets smaller names, so that each ends before the next begins.
void selectNameFont(wxDC& dc, const eDragLayout& layout, int lastColumn)
{
    int pointSize = kNamePointSize;
    useText(dc, wxFontInfo(pointSize), kTextColour());
    for (int index = 1; index <= lastColumn; ++index) {
        const int room = layout.column(index).x - layout.column(index - 1).x - kColumnWidth;
        while (pointSize > kSmallestPointSize && textExtent(dc, eDragDistanceNames[index]).x > room)
            dc.SetFont(wxFontInfo(--pointSize));
    }
}

}  // namespace

void drawDragRuns(wxDC& dc, wxSize size, const eOverlayData& data)
{
    const eOverlayDragRuns& runs = data.dragRuns;
    const eDragLayout layout(size, runs);
    selectNameFont(dc, layout, runs.lastColumn);
    for (int index = 0; index <= runs.lastColumn; ++index) {
        const wxRect column = layout.column(index);
        const wxSize nameSize = textExtent(dc, eDragDistanceNames[index]);
        fillRect(dc, column, kTextColour());
        drawText(dc, eDragDistanceNames[index], column.x + kColumnWidth / 2 - nameSize.x, column.y - nameSize.y);
    }
    for (int bar = 0; bar < std::ssize(runs.bars); ++bar) {
        int reached = 0;
        for (const eDragBarPiece& piece : runs.bars[bar]) {
            fillRect(dc, layout.piece(bar, reached, piece.endMetres), toColour(piece.colour));
            reached = piece.endMetres;
        }
    }
}

void drawDragCursorMarkers(wxDC& dc, wxSize size, const eOverlayData& data, const eCursorTicks& cursor)
{
    if (!cursor.base)
        return;
    const eDragLayout layout(size, data.dragRuns);
    const auto mark = [&](int bar, int metres, const wxColour& colour) {
        drawDisc(dc, {layout.xAt(metres), layout.barTop(bar) + kBarHeight / 2}, kBarHeight / 2, colour, colour);
    };
    const int baseMetres = metresIntoRun(data.laps.base, *cursor.base);
    mark(0, baseMetres, kBaseLapMark());
    if (cursor.compared && data.laps.compared) {
        const bool byDistance = eLapComparison::current().byDistance;
        mark(1, byDistance ? baseMetres : metresIntoRun(*data.laps.compared, *cursor.compared), kComparedLapMark());
    }
}
