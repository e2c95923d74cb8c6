// Where the parts of a chart lie in a given size.
#pragma once

#include "UI/Charts/Chart.h"

#include <wx/font.h>

#include <memory>
#include <vector>

class wxDC;

/// Lengths at 96 dpi.
inline constexpr int kChartTickLength = 4;
inline constexpr int kChartTextGap = 3;

/// The title's usual size, and the least to which it gives way in a narrow chart before it is shortened.
inline constexpr int kChartTitlePoints = 14;
inline constexpr int kLeastChartTitlePoints = 8;

[[nodiscard]] wxFont chartTitleFont(int points = kChartTitlePoints);
[[nodiscard]] wxFont chartLabelFont();

/// Every n-th step of an axis that is `length` pixels long, so that they lie at least `distance` apart.
[[nodiscard]] std::vector<int> stepsApart(const eNumberAxis& axis, int length, int distance);

/// The pixels of one plot.
struct ePlotFrame {
    ePlotFrame(const eChartPlot& shownPlot, const wxRect& plotArea);

    /// Values far outside the bounds stop at a pixel that every device can still draw.
    [[nodiscard]] int xOf(double value) const;
    [[nodiscard]] int yOf(double value) const;
    [[nodiscard]] wxRect barRect(const eBarSeries& bars, int index) const;

    const eChartPlot* plot;
    wxRect area;
    wxRect bounds;  ///< the area without the axes' margins
};

/// The least height in which the chart draws its plots at that width; 0 where no height is enough.
[[nodiscard]] int leastChartHeight(wxDC& dc, const eChart& chart, int width);

/// It points into its chart. In too small a size it has no frames.
struct eChartLayout {
    /// Changes the font of `dc`.
    eChartLayout(wxDC& dc, const eChart& chart, wxSize size);

    wxRect title;  ///< no higher than 0 where the chart's plots need its line
    int titlePoints = kChartTitlePoints;
    wxString titleText;  ///< as it fits: smaller, then shortened before its name, then after it

    std::vector<ePlotFrame> frames;

    std::vector<wxPoint> legendTexts;  ///< one for each entry, or none where the plots need their lines
    wxRect legendBox;                  ///< only inside the plot

    wxSize xLabelSize;  ///< of the widest label, before it is turned
    bool xLabelsUpright = false;

    /// Where a vertical axis's title is too long for the plots' height, it is written level, left of its plot's
    /// numbers, as long as the plots keep half the chart's width; else it reads upwards, beside its plot where that
    /// holds it, else centred on the plots, which this column spans; shortened after a whole word where it is longer,
    /// and left out where not even its first word fits.
    bool yTitlesLevel = false;
    wxRect yTitleColumn;

private:
    /// The series of every plot in one, where the chart is too low to stack its plots; shared so that the frames
    /// of a copy still point to it.
    std::shared_ptr<const eChartPlot> m_together;

    eChartLayout() = default;
    void place(wxDC& dc, const eChart& chart, wxSize size, bool withTitle, bool withLegend, bool levelTitles);
};
