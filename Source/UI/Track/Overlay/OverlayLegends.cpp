#include "UI/Track/Overlay/OverlayLegends.h"

#include "Engine/Analysis/OverlayColours.h"
#include "Engine/Analysis/OverlaySummaries.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Laps/LapTable.h"
#include "UI/Graph/Paint/Legend.h"
#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Theme/Scale.h"
#include "UI/Track/TrackPainting.h"

namespace {

constexpr int kValuePointSize = 10;
constexpr int kTitlePointSize = 12;

/// Shares of the height.
constexpr double kBarTop = 0.2;
constexpr double kBarBottom = 0.9;

// Lengths at 96 dpi.
constexpr int kLegendWidth = 70;
constexpr int kBarWidth = 10;
constexpr int kTextIndent = 20;
constexpr int kTitleGap = 4;
constexpr int kLapRowTop = 10;
constexpr int kLapRowHeight = 15;
constexpr int kLapLegendWidth = 55;
constexpr int kLapDiscRadius = 4;

void drawColourBar(wxDC& dc, const wxRect& bar, const eOverlayColours& colours)
{
    const double highest = colours.rawMax;
    for (int row = 0; row < bar.height; ++row) {
        const int raw = truncateToInt(highest - (highest - colours.rawMin) * row / bar.height);
        fillRect(dc, levelLine(bar.x, bar.x + bar.width, bar.y + row), toColour(colours.colourForValue(raw)));
    }
}

void drawLapRow(wxDC& dc, int row, int lap, const wxColour& colour)
{
    const wxString name = logLetter(theLapTable.fileOfLap(lap)) + intToString(theLapTable.lapNumberOfLap(lap) + 1);
    const wxPoint origin(scaledX(kTextIndent), scaledY(kLapRowTop + row * kLapRowHeight));
    drawDisc(dc, {origin.x / 2, origin.y + textExtent(dc, name).y / 2}, scaledX(kLapDiscRadius), colour, colour);
    drawText(dc, name, origin.x, origin.y);
}

}  // namespace

int colourLegendWidth()
{
    return scaledX(kLegendWidth);
}

void drawColourLegend(wxDC& dc, wxSize size, const eOverlayColours& colours, const wxString& title)
{
    if (colours.isEmpty())
        return;
    const wxFont titleFont = wxFontInfo(kTitlePointSize).Bold();
    useText(dc, titleFont, kTextColour());
    const wxSize titleSize = textExtent(dc, title);

    const double highest = colours.scaling.toPhysical(colours.rawMax);
    const double lowest = colours.scaling.toPhysical(colours.rawMin);
    const auto textOf = [&](double value) { return formatSpanValue(value, colours.colourRangeSpan()); };
    const std::array texts{textOf(highest), textOf((lowest + highest) / 2), textOf(lowest)};
    dc.SetFont(wxFontInfo(kValuePointSize).Bold());
    wxSize textSize;
    for (const wxString& text : texts)
        textSize.IncTo(textExtent(dc, text));

    // Long values push the bar to the left, and not the title out of the window.
    const int titleIndent = scaledX(kTextIndent + kTitleGap) + textSize.x;
    const int left = size.x - std::max(colourLegendWidth(), titleIndent + titleSize.y);
    const int top = truncateToInt(kBarTop * size.y);
    const wxRect bar(left, top, scaledX(kBarWidth), truncateToInt(kBarBottom * size.y) - top);
    const std::array rows{top, top + bar.height / 2, bar.GetBottom()};
    const int textLeft = left + scaledX(kTextIndent);

    drawColourBar(dc, bar, colours);
    fillRect(dc, levelLine(left, textLeft, rows[1]), kTextColour());
    for (std::size_t index = 0; index < texts.size(); ++index)
        drawText(dc, texts[index], textLeft, rows[index] - textSize.y / 2);
    dc.SetFont(titleFont);
    dc.DrawRotatedText(title, left + titleIndent, rows[1] + titleSize.x / 2, 90);
}

wxRect lapLegendArea(const eOverlayLaps& laps)
{
    const int rows = laps.compared ? 2 : 1;
    return laps.baseChosen ? wxRect(scaledSize({kLapLegendWidth, kLapRowTop + rows * kLapRowHeight})) : wxRect();
}

void drawLapLegend(wxDC& dc, const eOverlayLaps& laps)
{
    if (!laps.baseChosen)
        return;
    useText(dc, wxFontInfo(kValuePointSize).Bold(), kTextColour());
    drawLapRow(dc, 0, laps.base, kBaseLapMark());
    if (laps.compared)
        drawLapRow(dc, 1, *laps.compared, kComparedLapMark());
}
