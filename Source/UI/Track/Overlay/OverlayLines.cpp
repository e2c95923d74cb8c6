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
int lineSpacing(double zoom)
{
    return 2 * trackLineWidth(zoom);
}

int lineSpacing(const eOverlayView& view)
{
    return lineSpacing(view.map().zoom);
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

/// From the far side of the compared lap's line, while there is one, to the other side of the base lap's.
std::optional<std::array<ePlanePoint, 2>> segmentMarkAt(const eOverlayData& data, const eOverlayView& view, int point)
{
    const std::optional<ePlanePoint>& position = data.track.points()[point].position;
    if (!position)
        return std::nullopt;
    const int reach = lineSpacing(view);
    const ePlanePoint right = data.track.rightAt(point, eOverlayTrack::kFewestPoints);
    return std::array{view.beside(*position, right, data.laps.compared ? 2 * reach : reach),
                      view.beside(*position, right, -reach)};
}

}  // namespace

int lapLinesReach(const eOverlayLaps& laps, double zoom)
{
    // The segment marks reach furthest: across the compared lap's line, while there is one, and as far again.
    const int marks = (laps.compared ? 2 : 1) * lineSpacing(zoom) + kMarkWidth;
    return std::max(marks, scaledX(kMarkerRadius) + 1);
}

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
    dc.SetPen(wxPen(kTextColour(), kMarkWidth));
    for (const int point : data.track.segmentStarts()) {
        if (const std::optional<std::array<ePlanePoint, 2>> ends = segmentMarkAt(data, view, point))
            drawPlaneLine(dc, *ends, view.map().localView());
    }
}

std::vector<eDrawnLine> drawnLines(const eOverlayData& data, const eOverlayView& view)
{
    const auto pixelOf = [&view](ePlanePoint place) { return toPoint(view.toScreen(place)); };
    std::vector<eDrawnLine> lines;
    const int width = trackLineWidth(view.map().zoom);
    const auto addLine = [&](const auto& placeOf) {
        lines.push_back({.width = width});
        for (int point = 0; point < data.track.pointCount(); ++point) {
            if (const std::optional<ePlanePoint> place = placeOf(point))
                lines.back().points.push_back(pixelOf(*place));
            else if (!lines.back().points.empty())
                lines.push_back({.width = width});
        }
    };
    addLine([&](int point) { return data.track.points()[point].position; });
    if (data.laps.compared)
        addLine([&](int point) { return compareLineAt(data, view, point); });
    for (const int point : data.track.segmentStarts()) {
        if (const std::optional<std::array<ePlanePoint, 2>> ends = segmentMarkAt(data, view, point))
            lines.push_back(
                {.points = {pixelOf((*ends)[0]), pixelOf((*ends)[1])}, .width = kMarkWidth, .isMark = true});
    }
    return lines;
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
