#include "UI/Track/Overlay/OverlayLabelBox.h"

#include "Engine/Analysis/OverlayData.h"
#include "UI/Graph/Paint/Legend.h"
#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Track/TrackPainting.h"

namespace {

constexpr eRgb kGridColour{151, 151, 151};
constexpr int kGridWidth = 1;
constexpr int kBorderWidth = 2;

/// Around a text, both sides together.
const wxSize kCellPadding(6, 2);

/// Every text keeps the colour that tells what it is, lightened or darkened until it reads on the box: the base
/// lap's red, and the heat scale of the differences, which runs down to the dark background at its largest.
void drawCell(wxDC& dc, const wxRect& cell, const wxString& text, eRgb colour)
{
    const wxPoint origin = wxRect(textExtent(dc, text)).CentreIn(cell).GetPosition();
    dc.SetTextForeground(toColour(readableOn(colour, kTrackBackground.rgb())));
    drawText(dc, text, origin.x, origin.y);
}

}  // namespace

wxSize measureLabelBox(const wxDC& dc, const eOverlayData& data)
{
    wxSize cell;
    for (const eOverlaySegmentSummary& segment : data.summaries.segments) {
        cell.IncTo(textExtent(dc, segment.name));
        cell.IncTo(textExtent(dc, segment.baseText));
        if (data.laps.compared) {
            cell.IncTo(textExtent(dc, segment.compareText));
            cell.IncTo(textExtent(dc, segment.differenceText));
        }
    }
    cell += kCellPadding;
    if (!data.summaries.hasValues)
        return cell;
    return data.laps.compared ? cell * 2 + wxSize(3, 3) * kGridWidth : wxSize(cell.x, 2 * cell.y);
}

void drawLabelBox(wxDC& dc, const eOverlayData& data, int segment, const wxRect& box)
{
    const eOverlaySegmentSummary& summary = data.summaries.segments[segment];
    fillRect(dc, wxRect(box).Inflate(kBorderWidth / 2), kTrackBackground());
    if (!data.summaries.hasValues) {
        drawCell(dc, box, summary.name, kTextColour.rgb());
        return;
    }

    const wxRect inside = wxRect(box).Deflate(kBorderWidth / 2);
    const wxSize cell(data.laps.compared ? box.width / 2 : box.width, box.height / 2);
    const auto cellAt = [&](int column, int row) {
        return wxRect(box.GetPosition() + wxPoint(column * cell.x, row * cell.y), cell);
    };
    fillRect(dc, levelLine(inside.x, inside.x + inside.width, box.y + cell.y), toColour(kGridColour));
    drawCell(dc, cellAt(0, 0), summary.name, kTextColour.rgb());
    drawCell(dc, cellAt(0, 1), summary.baseText, kBaseLapMark.rgb());
    if (data.laps.compared) {
        fillRect(dc, uprightLine(box.x + cell.x, inside.y, inside.y + inside.height), toColour(kGridColour));
        drawCell(dc, cellAt(1, 0), summary.differenceText, summary.differenceColour);
        drawCell(dc, cellAt(1, 1), summary.compareText, kComparedLapMark.rgb());
    }
}
