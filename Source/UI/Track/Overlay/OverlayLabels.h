// Where the overlay's labels stand: beside the middles of their segments, or wherever the user dragged them.
#pragma once

#include "Engine/Track/Plane.h"

#include <optional>
#include <vector>

#include <wx/gdicmn.h>

class eOverlayView;
class wxDC;
struct eOverlayData;

class eOverlayLabels {
public:
    /// Another count than before forgets what was dragged.
    void setSegmentCount(int count);

    /// Puts a label's centre at a place of the track's plane, with which it zooms and pans from then on.
    void place(int segment, ePlanePoint anchor);

    /// Lays the labels out clear of each other, of the lines and of the colour legend, and draws each with a line to
    /// the middle of its segment. A label that finds no such place is left out, unless it was dragged.
    void draw(wxDC& dc, const eOverlayData& data, const eOverlayView& view, const wxRect& colourLegend);

    /// As last drawn; empty for a segment that has no label.
    [[nodiscard]] const std::vector<wxRect>& boxes() const { return m_boxes; }

    /// The label whose centre is nearest, if no further than its width; the earlier of two as near.
    [[nodiscard]] std::optional<int> labelNear(wxPoint pixel) const;

private:
    void computeLabelAnchors(const eOverlayData& data, const eOverlayView& view, wxSize boxSize,
                             const wxRect& colourLegend);

    std::vector<std::optional<ePlanePoint>> m_draggedAnchors;
    std::vector<wxRect> m_boxes;
};
