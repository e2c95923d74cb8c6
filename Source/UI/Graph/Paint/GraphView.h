// What a graph log canvas shows, as a plain value: all that the painters and hit tests need besides the tab and
// the store. Positions on the x axis are ticks; while laps are compared they count from the laps' starts, in ticks or
// in tenths of a metre.
#pragma once

#include "Engine/Graph/GraphDisplay.h"
#include "Engine/Graph/LapPass.h"

#include <limits>
#include <optional>

#include <wx/gdicmn.h>

/// In the order it was made: either end may be the larger.
struct eGraphSelection {
    double start = 0;
    double end = 0;

    bool operator==(const eGraphSelection&) const = default;
};

/// The rows of a canvas that its window shows, where the canvas scrolls within a pane.
struct eRowsInSight {
    int first = 0;
    int last = std::numeric_limits<int>::max();

    bool operator==(const eRowsInSight&) const = default;
};

struct eGraphView {
    static constexpr double kScrollRange = 10000;

    wxSize size;                ///< the canvas's client size
    double zoom = 1;            ///< pixels for each unit of the x axis
    double scrollPosition = 0;  ///< 0 to `kScrollRange`
    int length = 0;             ///< of the x axis

    /// How far the graphs are scrolled up, in pixels, where they are too high for the canvas.
    int graphsOffset = 0;
    eLapComparison comparison;
    eGraphDisplay display;

    double cursor = 0;
    int cursorPixel = 0;  ///< from the plot's left edge
    std::optional<eGraphSelection> selection;
    bool focused = false;      ///< the pane is the active one
    eRowsInSight rowsInSight;  ///< the numbers of the scales keep within them

    /// Takes the length and the comparison from the store, and `theGraphDisplay`.
    [[nodiscard]] static eGraphView of(wxSize size, double zoom, double scrollPosition);

    /// Sets `cursor`, and `cursorPixel` to match.
    void placeCursor(double position);

    /// The area above the ruler, the axis area included.
    [[nodiscard]] wxRect plotRect() const;

    /// Without the axis area. Negative in a very narrow pane.
    [[nodiscard]] int plotWidth() const;

    /// False when not one unit of the x axis fits. Then only the background is painted, and nothing is hit.
    [[nodiscard]] bool hasPlot() const;

    /// How far `firstVisibleTick` moves over the whole scroll range; 0 when everything is in view.
    [[nodiscard]] int scrollableLength() const;
    [[nodiscard]] int firstVisibleTick() const;
    [[nodiscard]] int lastVisibleTick() const;

    /// Pixels count from the plot's left edge.
    [[nodiscard]] double pixelToTick(double pixel) const { return firstVisibleTick() + pixel / zoom; }
    [[nodiscard]] double tickToPixel(double position) const { return zoom * (position - firstVisibleTick()); }

    /// `cursorPixel`, kept inside the plot: where the cursor line stands.
    [[nodiscard]] int shownCursorPixel() const;

    /// Whether the cursor line and its level marks are drawn: not for a cursor scrolled out of the view, whose line
    /// at the plot's edge would point at other samples than the legend's. The log's end, one unit past the last in
    /// view at a close zoom, counts as in view.
    [[nodiscard]] bool cursorInSight() const;

    /// Where the selection began. The legend shows differences from the values there.
    [[nodiscard]] std::optional<int> referencePosition() const;

    bool operator==(const eGraphView&) const = default;
};
