#include "UI/Graph/Paint/Ruler.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Channels/Ticks.h"
#include "Engine/Graph/AxisSteps.h"
#include "Engine/Graph/AxisText.h"
#include "UI/Graph/Paint/GraphResources.h"
#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Theme/Scale.h"

namespace {

constexpr int kRulerHeight = 20;
constexpr int kLabelTop = 5;
constexpr int kMarksPerStep = 5;
constexpr int kMinorMarkShortening = 3;

/// The least room between two labels.
constexpr int kLabelGap = 4;

/// Below this step, every label has its fraction.
constexpr int kFineStep = 500;

constexpr eSchemeColour kBand{{0, 0, 0}, {176, 176, 192}};
constexpr eSchemeColour kGrid{{80, 80, 80}, {176, 176, 176}};
/// Of the compared lap's ruler under the base lap's: a shade of that ruler's band, under which the scheme's text reads.
constexpr eSchemeColour kComparedBand{{48, 48, 48}, {144, 144, 168}};

/// Draws the marks and the labels of a ruler whose left edge reads `firstPosition`. Returns the x of each label.
std::vector<int> drawScale(wxDC& dc, const eGraphView& view, int top, std::int64_t firstPosition)
{
    const int left = scaledAxisAreaWidth();
    const bool isDistance = view.comparison.byDistance;
    const int unitsPerPosition = isDistance ? kMillimetresPerAxisUnit : 1;
    const double zoom = view.zoom / unitsPerPosition;
    const std::int64_t first = firstPosition * unitsPerPosition;
    const std::int64_t step = rulerStep(zoom / theUiScaleX, isDistance);  // larger labels need more room
    const auto xOf = [&](std::int64_t place) {
        return truncateToInt(static_cast<double>(place - first) * zoom + left);
    };

    const wxDCClipper clip(dc, left, top, view.plotWidth(), rulerHeight());
    fillRect(dc, levelLine(left, view.size.x, top), kPlotEdge());
    useText(dc, graphScaleFont(), kTextColour());

    const int labelTop = scaledX(kLabelTop);
    const int right = left + view.plotWidth();
    std::vector<ePixelRect> marks;
    std::vector<int> labelled;
    int lastLabelEnd = left - scaledX(kLabelGap);
    for (std::int64_t place = first - (first % step + step) % step;; place += step) {
        for (int back = 1; back < kMarksPerStep; ++back)
            marks.push_back({xOf(place - back * step / kMarksPerStep), 1, 1, labelTop - kMinorMarkShortening});

        const int x = xOf(place);
        if (x > right)
            break;
        marks.push_back({x, 1, 1, labelTop});
        labelled.push_back(x);
        if (x < left)
            continue;

        // A label at either edge is moved inwards whole, unless it would then run into the one before it.
        const wxString label = isDistance ? formatDistanceMm(place, step < kFineStep)
                                          : formatTimeMs(place * kMillisecondsPerTick, step < kFineStep);
        const int width = textExtent(dc, label).x;
        const int labelLeft = std::max(std::min(x - width / 2, right - width - 1), left + 1);
        if (labelLeft < lastLabelEnd + scaledX(kLabelGap))
            continue;
        drawKeptText(dc, label, labelLeft, top + labelTop);
        lastLabelEnd = labelLeft + width;
    }
    fillRects(dc, marks, {0, top}, kTextColour());
    return labelled;
}

}  // namespace

int rulerHeight()
{
    return scaledX(kRulerHeight);
}

void drawRuler(wxDC& dc, const eGraphView& view)
{
    const int top = view.plotRect().height;
    fillRect(dc, {0, top, view.size.x, rulerHeight()}, kBand());

    std::vector<wxRect> grid;
    for (const int x : drawScale(dc, view, top, view.firstVisibleTick())) {
        if (view.display.drawGrid && x >= scaledAxisAreaWidth())
            grid.push_back(uprightLine(x, 0, top));
    }
    drawPatternLines(dc, grid, kGrid(), kDotted);
}

void drawComparedRuler(wxDC& dc, const eGraphView& view)
{
    const int top = view.plotRect().height - rulerHeight();
    fillRect(dc, {0, top, view.size.x, rulerHeight()}, kBand());
    fillRect(dc, {scaledAxisAreaWidth(), top, view.plotWidth(), rulerHeight()}, kComparedBand());
    drawScale(dc, view, top, std::int64_t{view.firstVisibleTick()} + view.comparison.lapOffset);
}
