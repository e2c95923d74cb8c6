#include "UI/Video/Overlay/TrackMapGauge.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Laps/LoggedMotion.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "UI/Track/TrackPainting.h"

#include <wx/dcmemory.h>

namespace {

constexpr eRgb kTrackColour{240, 240, 240};
constexpr eRgb kCarColour{5, 173, 5};
constexpr eRgb kCarOutline{64, 64, 64};
constexpr int kTrackWidth = 5;
constexpr int kShapeWidth = 13;
constexpr int kCarRadius = 5;
constexpr int kMarkerRadius = 3;
constexpr int kTransparentDepth = 32;

// The parts of the box that the track may fill.
constexpr double kWidthShare = 0.95;
constexpr double kHeightShare = 0.94;

/// How far beyond the box the window's shape around the line reaches, and with it the cars and the markers on a line
/// at the box's edge.
constexpr int kEdgeReach = kShapeWidth / 2 + 1;
static_assert(kEdgeReach > kCarRadius && kEdgeReach > kMarkerRadius);

}  // namespace

wxRect eTrackMapGauge::extent() const
{
    // The cached outline is a pixel wider and higher than the box.
    return wxRect(box().GetPosition(), box().GetSize() + wxSize(1, 1)).Inflate(kEdgeReach);
}

void eTrackMapGauge::paint(wxDC& dc, const eCursorTicks& ticks)
{
    drawCached(dc, box().GetSize() + wxSize(1, 1));
    if (!m_fit)
        return;
    const bool comparing = isComparing();
    paintCar(dc, *m_fit, ticks.base, kCarColour);
    if (comparing)
        paintCar(dc, *m_fit, ticks.compared, kComparedColour);
    // Like the cars, they show only for a moment of the log.
    if (ticks.base || (comparing && ticks.compared))
        drawMarkers(dc, *m_fit);
}

void eTrackMapGauge::paintShape(wxDC& dc, const wxRect& box) const
{
    const std::optional<eFit> fit = fitTrack();
    if (!fit)
        return;
    const wxPoint origin = dc.GetDeviceOrigin();
    dc.SetDeviceOrigin(origin.x + box.x, origin.y + box.y);
    dc.SetPen({dc.GetPen().GetColour(), kShapeWidth});
    paintTrack(dc, *fit);
    dc.SetDeviceOrigin(origin.x, origin.y);
}

void eTrackMapGauge::paintBackground(wxDC& dc)
{
    m_fit = fitTrack();
    m_markers = wxBitmap();
    dc.SetPen({toColour(kTrackColour), kTrackWidth});
    if (m_fit)
        paintTrack(dc, *m_fit);
}

std::optional<eTrackMapGauge::eFit> eTrackMapGauge::fitTrack() const
{
    const std::vector<eTrackPoint>& points = theReferenceTrack.points();
    const auto first = std::ranges::find_if(points, [](const eTrackPoint& point) { return point.toGps().hasFix(); });
    if (first == points.end())
        return std::nullopt;

    const eLocalFrame frame(first->toGps());
    ePlaneBox bounds;
    for (std::size_t index = 0; index < points.size(); index += 2) {
        if (const eGpsPoint position = points[index].toGps(); position.hasFix())
            bounds.add(frame.toLocal(position));
    }
    constexpr double kNarrowest = 0.001;  // m; a line due north has rounding errors for a width
    if (bounds.width() < kNarrowest)
        return std::nullopt;

    const int width = box().width;
    const int usableHeight = static_cast<int>(kHeightShare * box().height);
    const bool isTall = bounds.width() * usableHeight < kWidthShare * bounds.height() * width;
    const double zoom = isTall ? bounds.width() * usableHeight / (bounds.height() * width) : kWidthShare;
    return eFit{
        frame,
        {.centre = bounds.centre(), .span = bounds.width(), .zoom = zoom, .width = width, .height = box().height}};
}

void eTrackMapGauge::paintTrack(wxDC& dc, const eFit& fit)
{
    drawTrackPoints(dc, fit.frame, fit.view, 0, static_cast<int>(theReferenceTrack.points().size()) - 1);
}

ePixelPoint eTrackMapGauge::pixelOf(const eFit& fit, ePlanePoint place, wxPoint origin)
{
    const ePixelPoint pixel = planeToScreen(place, fit.view);
    return {clampToInt(std::int64_t{pixel.x} + origin.x), clampToInt(std::int64_t{pixel.y} + origin.y)};
}

void eTrackMapGauge::paintCar(wxDC& dc, const eFit& fit, std::optional<int> tick, eRgb colour) const
{
    if (!tick)
        return;
    eGpsReaders gps;
    const int frame = *tick / kTicksPerFrame;
    if (const std::optional<eGpsPoint> car = gps.ownAt(frame * kTicksPerFrame);
        frame < gps.latitude.endFrame() && car && car->hasFix()) {
        drawDisc(dc, pixelOf(fit, fit.frame.toLocal(*car), box().GetPosition()), kCarRadius, toColour(colour),
                 toColour(kCarOutline));
    }
}

/// Over the cars, the places where the sections were timed. They stay with the outline, and so are kept as a picture
/// with transparency around them, over the box and as far beyond it as a marker reaches.
void eTrackMapGauge::drawMarkers(wxDC& dc, const eFit& fit)
{
    const wxRect area = wxRect(box()).Inflate(kMarkerRadius + 1);
    if (!m_markers.IsOk()) {
        m_markers.CreateWithDIPSize(area.GetSize(), dc.GetContentScaleFactor(), kTransparentDepth);
        m_markers.UseAlpha();
        wxMemoryDC layer(m_markers);
        for (const eTrackMarker& marker : theReferenceTrack.markerPoints) {
            drawDisc(layer, pixelOf(fit, fit.frame.toLocal(marker.position), box().GetPosition() - area.GetPosition()),
                     kMarkerRadius, toColour(marker.colour), *wxBLACK);
        }
    }
    dc.DrawBitmap(m_markers, area.GetPosition(), true);
}
