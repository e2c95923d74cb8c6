// The description of a chart: a title above plots that are stacked in one column. ChartPainter.h draws it.
#pragma once

#include "Engine/Base/Rgb.h"
#include "UI/Charts/NumberAxis.h"
#include "UI/Theme/Colours.h"

#include <array>
#include <optional>

#include <wx/gdicmn.h>

/// The colours of series, which repeat after eight.
[[nodiscard]] constexpr eRgb chartPaletteColour(std::size_t index)
{
    constexpr std::array<eRgb, 8> kPalette{{{0x5B, 0x9B, 0xD5},
                                            {0xED, 0x7D, 0x31},
                                            {0xFF, 0xC0, 0x00},
                                            {0x44, 0x72, 0xC4},
                                            {0x70, 0xAD, 0x47},
                                            {0x9E, 0x48, 0x0E},
                                            {0x99, 0x73, 0x00},
                                            {0xA5, 0xA5, 0xA5}}};
    return kPalette[index % kPalette.size()];
}

/// As the scheme draws it: the light scheme darkens the colours that its pale background would swallow.
[[nodiscard]] inline eRgb chartSeriesColour(std::size_t index)
{
    return readableInScheme(chartPaletteColour(index));
}

/// Bars that adjoin each other and rise from the bottom of the plot.
struct eBarSeries {
    double firstX = 0;
    double width = 1;
    bool centred = false;  ///< on their x values, else starting there
    std::vector<double> heights;
    eRgb colour;
    bool hatched = false;  ///< lets other series show through
};

/// A symbol at each point, joined by lines. Each series of a plot has a symbol of its own.
struct eLineSeries {
    std::vector<wxRealPoint> points;
    eRgb colour;
};

struct eChartPlot {
    eNumberAxis xAxis;  ///< only the last plot labels it
    eNumberAxis yAxis;
    std::vector<eBarSeries> bars;
    std::vector<eLineSeries> lines;
    std::optional<eRgb> frameColour;
};

struct eLegendEntry {
    wxString text;
    std::optional<eRgb> colour;  ///< of the series that it names
};

enum class eLegendPlace {
    InsidePlot,  ///< a box in the first plot's top right corner, over the data
    BelowTitle,
};

struct eChart {
    wxString title;
    std::vector<eChartPlot> plots;
    std::vector<eLegendEntry> legend;
    eLegendPlace legendPlace = eLegendPlace::InsidePlot;
    bool keepsTitle = false;  ///< it alone names what is shown: too long, it is shortened, and it never gives way
    wxString titleName;  ///< follows the title and names what is shown: in a narrow chart the title gives way first
};
