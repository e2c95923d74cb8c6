// Where the parts of a scatter plot lie on its canvas. Grid, points, cursor and clicks all go through one frame.
#pragma once

#include "Engine/Analysis/ScatterPlot.h"
#include "Engine/Graph/AxisSteps.h"

#include <wx/font.h>
#include <wx/gdicmn.h>

[[nodiscard]] wxFont scatterLabelFont();
[[nodiscard]] wxFont scatterTitleFont();

struct eScatterLayout {
    /// Between a number and what it stands beside, and before the Y title: they grow with the text.
    [[nodiscard]] static int labelGap();
    [[nodiscard]] static int titleInset();

    wxSize size;
    wxRect frame;      ///< empty on a canvas that is smaller than its margins
    wxRect titles;     ///< what the axis titles centre on: the frame, or on a narrow canvas its whole width (one line
                       ///< halfway down on a low one)
    wxRect colourBar;  ///< empty where a narrow plot of a colour channel has no room for it
    int numbersDrop = 0;  ///< from the frame's foot to the top of the X scale's numbers, below the upright scales' last
    int xTitleTop = 0;    ///< of the X title's line, below the X scale's numbers; the Y title ends above it
    std::optional<int> colourTitleTop;  ///< of the colour title's line, above the upright scales' numbers; none
                                        ///< where a low canvas has no room for it above the X title's
    eValueScale xTicks;
    eValueScale yTicks;
    bool xNumbers = true;  ///< false where the plot has no room for the scale's numbers: it keeps their lines
    bool yNumbers = true;
    eValueScale colourTicks;

    /// The side margins grow where the labels need it.
    [[nodiscard]] static eScatterLayout of(const eScatterPlot& plot, wxSize size);

    /// From a fraction of an axis, which may lie outside it.
    [[nodiscard]] int xAt(double fraction) const;
    [[nodiscard]] int yAt(double fraction) const;

    /// None for a pixel outside the frame.
    [[nodiscard]] std::optional<eScatterPoint> pointNear(const eScatterPlot& plot, wxPoint pixel) const;
};
