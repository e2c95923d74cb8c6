#include "UI/Track/Overlay/OverlayLegends.h"

#include "Engine/Analysis/OverlayColours.h"
#include "Engine/Analysis/OverlaySummaries.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Laps/LapTable.h"
#include "UI/Graph/Paint/Legend.h"
#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Theme/Scale.h"
#include "UI/Track/TrackPainting.h"

#include <algorithm>
#include <array>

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

namespace {

/// Where the colour legend's parts go in a picture of that size.
struct eColourLegendPlaces {
    eColourLegendPlaces(wxDC& dc, wxSize size, const eOverlayColours& colours, const wxString& title)
    {
        // Written upwards about the bar's middle, the title keeps within the picture, shortened where it must be.
        useText(dc, wxFontInfo(kTitlePointSize).Bold(), kTextColour());
        const int middle = truncateToInt(kBarTop * size.y) +
                           (truncateToInt(kBarBottom * size.y) - truncateToInt(kBarTop * size.y)) / 2;
        shownTitle = shortenedToFit(dc, title, 2 * std::min(middle, size.y - middle) - 2 * scaledY(kTitleGap));
        titleSize = textExtent(dc, shownTitle);

        const double highest = colours.scaling.toPhysical(colours.rawMax);
        const double lowest = colours.scaling.toPhysical(colours.rawMin);
        const auto textOf = [&](double value) { return formatSpanValue(value, colours.colourRangeSpan()); };
        texts = {textOf(highest), textOf((lowest + highest) / 2), textOf(lowest)};
        dc.SetFont(wxFontInfo(kValuePointSize).Bold());
        for (const wxString& text : texts)
            textSize.IncTo(textExtent(dc, text));

        // Long values push the bar to the left, and not the title out of the window.
        titleIndent = scaledX(kTextIndent + kTitleGap) + textSize.x;
        left = size.x - std::max(colourLegendWidth(), titleIndent + titleSize.y);
        const int top = truncateToInt(kBarTop * size.y);
        bar = {left, top, scaledX(kBarWidth), truncateToInt(kBarBottom * size.y) - top};
        rows = {top, top + bar.height / 2, bar.GetBottom()};
        textLeft = left + scaledX(kTextIndent);
    }

    /// All that the legend covers, values that stand out above and below the bar and the title included.
    [[nodiscard]] wxRect area(wxSize size) const
    {
        const int top = std::min(rows[0] - textSize.y / 2, rows[1] - titleSize.x / 2);
        const int bottom = std::max(rows[2] + textSize.y - textSize.y / 2, rows[1] + titleSize.x - titleSize.x / 2);
        return wxRect(wxPoint(left, top), wxPoint(size.x - 1, bottom)).Intersect(wxRect(size));
    }

    wxString shownTitle;
    wxSize titleSize;
    std::array<wxString, 3> texts;
    wxSize textSize;
    int titleIndent = 0;
    int left = 0;
    wxRect bar;
    std::array<int, 3> rows{};
    int textLeft = 0;
};

}  // namespace

wxRect colourLegendArea(wxDC& dc, wxSize size, const eOverlayColours& colours, const wxString& title)
{
    if (colours.isEmpty())
        return {};
    return eColourLegendPlaces(dc, size, colours, title).area(size);
}

void drawColourLegend(wxDC& dc, wxSize size, const eOverlayColours& colours, const wxString& title)
{
    if (colours.isEmpty())
        return;
    const eColourLegendPlaces places(dc, size, colours, title);
    drawColourBar(dc, places.bar, colours);
    fillRect(dc, levelLine(places.left, places.textLeft, places.rows[1]), kTextColour());
    dc.SetFont(wxFontInfo(kValuePointSize).Bold());
    for (std::size_t index = 0; index < places.texts.size(); ++index)
        drawText(dc, places.texts[index], places.textLeft, places.rows[index] - places.textSize.y / 2);
    dc.SetFont(wxFontInfo(kTitlePointSize).Bold());
    if (!places.shownTitle.empty())
        dc.DrawRotatedText(places.shownTitle, places.left + places.titleIndent, places.rows[1] + places.titleSize.x / 2,
                           90);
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
