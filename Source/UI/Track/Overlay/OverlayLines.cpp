#include "UI/Track/Overlay/OverlayLines.h"

#include "Engine/Analysis/OverlayData.h"
#include "Engine/Analysis/OverlayView.h"
#include "UI/Graph/Paint/Legend.h"
#include "UI/Theme/Scale.h"
#include "UI/Track/TrackPainting.h"

#include <wx/dc.h>

namespace {

constexpr int kMarkWidth = 2;
constexpr int kMarkerRadius = 5;

/// Pixels between the two lines' centres, and from a line's centre to the end of a mark.
int lineSpacing(const eOverlayView& view)
{
    return 2 * trackLineWidth(view.map().zoom);
}

/// Neighbouring pieces of one colour are a single stroke. A point without a place breaks the line.
template <typename PlaceOf>
void drawColouredLine(wxDC& dc, const eOverlayTrack& track, const eOverlayView& view, eRgb eOverlayPoint::*colourOf,
                      PlaceOf placeOf)
{
    std::vector<ePlanePoint> stroke;
    eRgb colour;
    const auto flush = [&] {
        dc.SetPen(wxPen(toColour(colour), trackLineWidth(view.map().zoom)));
        drawPlaneLine(dc, stroke, view.map().localView());
    };
    for (int point = 0; point < track.pointCount(); ++point) {
        const std::optional<ePlanePoint> place = placeOf(point);
        if (!place) {
            flush();
            stroke.clear();
            continue;
        }
        const eRgb pieceColour = track.points()[point].*colourOf;
        if (pieceColour != colour && !stroke.empty()) {
            flush();
            stroke = {stroke.back()};
        }
        colour = pieceColour;
        stroke.push_back(*place);
    }
    flush();
}

}  // namespace

std::optional<ePlanePoint> compareLineAt(const eOverlayData& data, const eOverlayView& view, int point)
{
    const std::optional<ePlanePoint>& position = data.track.points()[point].position;
    const ePlanePoint right = data.track.rightAt(point, 1);
    if (!position || right == ePlanePoint())
        return std::nullopt;
    return view.beside(*position, right, lineSpacing(view));
}

void drawSegmentMarks(wxDC& dc, const eOverlayData& data, const eOverlayView& view)
{
    const int reach = lineSpacing(view);
    dc.SetPen(wxPen(kTextColour(), kMarkWidth));
    for (const int point : data.track.segmentStarts()) {
        if (const std::optional<ePlanePoint>& position = data.track.points()[point].position) {
            const ePlanePoint right = data.track.rightAt(point, eOverlayTrack::kFewestPoints);
            const std::array ends{view.beside(*position, right, data.laps.compared ? 2 * reach : reach),
                                  view.beside(*position, right, -reach)};
            drawPlaneLine(dc, ends, view.map().localView());
        }
    }
}

void drawLapLines(wxDC& dc, const eOverlayData& data, const eOverlayView& view)
{
    drawColouredLine(dc, data.track, view, &eOverlayPoint::baseColour,
                     [&](int point) { return data.track.points()[point].position; });
    if (data.laps.compared) {
        drawColouredLine(dc, data.track, view, &eOverlayPoint::compareColour,
                         [&](int point) { return compareLineAt(data, view, point); });
    }
}

void drawCursorMarkers(wxDC& dc, const eOverlayData& data, const eOverlayView& view, const eCursorTicks& cursor)
{
    if (!data.laps.baseChosen)
        return;
    const auto mark = [&](const std::optional<ePlanePoint>& place, const wxColour& colour) {
        if (place)
            drawDisc(dc, view.toScreen(*place), scaledX(kMarkerRadius), colour, colour);
    };
    if (cursor.base) {
        if (const std::optional<int> point = data.track.pointOfLapAt(data.laps.base, *cursor.base))
            mark(data.track.points()[*point].position, kBaseLapMark());
    }
    if (cursor.compared && data.laps.compared) {
        if (const std::optional<int> point = data.track.pointOfLapAt(*data.laps.compared, *cursor.compared))
            mark(compareLineAt(data, view, *point), kComparedLapMark());
    }
}
