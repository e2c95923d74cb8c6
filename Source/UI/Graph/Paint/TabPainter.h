// Paints a whole tab of the graph log, and keeps what need not be drawn again.
#pragma once

#include "UI/Graph/Paint/GraphView.h"

#include <memory>

class eGraphTab;
class wxBitmap;
class wxDC;

/// One for each canvas; it serves any tab, and keeps no reference to one. The traces lie in one bitmap and the
/// labels over them in a second, so a move of the cursor draws only the values, their marks and the cursor line.
/// It follows the broadcast by itself, and the revisions of the process-wide models that it reads.
class eTabPainter {
public:
    eTabPainter();
    ~eTabPainter();

    /// Covers the whole of `view.size`: background, rulers, strip, graphs, cursor and the diagnostics boxes.
    void paint(wxDC& dc, const eGraphTab& tab, const eGraphView& view);

    /// The same into a new bitmap. The view must not be empty.
    [[nodiscard]] wxBitmap picture(const eGraphTab& tab, const eGraphView& view);

    /// Whether `paint` would give another picture than it last did. Cheap enough for every heartbeat.
    [[nodiscard]] bool needsRepaint(const eGraphTab& tab, const eGraphView& view) const;

    /// Has everything drawn afresh, after samples have changed without a broadcast.
    void invalidate();

    /// How far the graphs of the last picture reach below the canvas when not scrolled; 0 when they fit.
    [[nodiscard]] int graphsOverflow() const;

    /// The height that the canvas of the last picture needs to show its lowest graph whole with the strip and the
    /// rulers; 0 before the first picture.
    [[nodiscard]] int leastHeight() const;

    /// How often the traces have been drawn.
    [[nodiscard]] int traceLayerCount() const;

private:
    struct eLayers;
    std::unique_ptr<eLayers> m_layers;
};
