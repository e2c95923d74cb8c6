#include "UI/Track/MapPainter.h"

#include "Engine/Analysis/CursorTicks.h"
#include "Engine/Base/ProjectType.h"
#include "Engine/Base/Saturate.h"
#include "Engine/Base/Trace.h"
#include "Engine/Graph/LapPass.h"
#include "Engine/Laps/LoggedMotion.h"
#include "Engine/Laps/SatelliteTracksManager.h"
#include "Engine/Map/StartLineEditor.h"
#include "Engine/Store/LogStore.h"
#include "UI/Graph/Paint/Legend.h"
#include "UI/Icons/IconRegistry.h"
#include "UI/Track/TrackPainting.h"

#include <numbers>

#include <wx/dc.h>
#include <wx/image.h>
#include <wx/log.h>

namespace {

using Handle = eStartLineEditor::Handle;

constexpr eRgb kCursorColour{227, 43, 156};
constexpr eRgb kMissedLineColour{168, 30, 30};
constexpr double kSelectedSegmentWidening = 1.4;

wxColour statusColour(int status)
{
    constexpr std::array<eRgb, 4> kFixes = {{{255, 0, 0}, {237, 128, 26}, {232, 220, 26}, {94, 168, 17}}};
    constexpr eRgb kBestFix{16, 128, 16};
    if (status == 0)
        return kTextColour();
    return toColour(status > 0 && status <= std::ssize(kFixes) ? kFixes[status - 1] : kBestFix);
}

/// A border on both sides of the track, which stops short of the sector's ends.
void drawSelectedSector(wxDC& dc, const eMapView& view)
{
    constexpr int kOuterWidth = 20;
    constexpr int kInnerWidth = 15;
    constexpr int kOpenEndPoints = 10;

    const int sector = theReferenceTrack.selectedSector;
    if (sector < 0 || sector >= theReferenceTrack.sectorCount())
        return;
    const int first = theReferenceTrack.sectorFirstPoint(sector);
    const int last = theReferenceTrack.sectorLastPoint(sector);
    dc.SetPen(wxPen(toColour(eReferenceTrack::paletteColour(sector)), kOuterWidth));
    drawTrackPoints(dc, view, first + kOpenEndPoints, last - kOpenEndPoints);
    dc.SetPen(wxPen(kTrackBackground(), kInnerWidth));
    drawTrackPoints(dc, view, first, last);
}

wxPen segmentPen(int index, int lineWidth)
{
    const std::vector<eTrackSegment>& segments = theReferenceTrack.segments();
    const eTrackSegment& segment = segments[index];
    if (index == theSelectedSegment)
        return {toColour(segmentTypeColourLight(segment)), truncateToInt(lineWidth * kSelectedSegmentWidening)};
    const bool repeatsTurn =
        segment.type != eSegmentType::Straight && index > 0 && segments[index - 1].type == segment.type;
    return {toColour(repeatsTurn ? segmentTypeColourDark(segment) : segmentTypeColour(segment)), lineWidth};
}

/// As wide as a start line there, within limits.
void drawLineIcon(wxDC& dc, const eMapView& view, const wxString& iconName, ePlanePoint place)
{
    constexpr double kLineMetres = 12;
    constexpr int kSmallestIcon = 20;
    constexpr int kLargestIcon = 50;

    const double latitude = mercatorToLatLon(place).latitude / kGpsUnitsPerDegree * std::numbers::pi / 180;
    const ePlaneView plane = view.mercatorView();
    const double pixels = kLineMetres / std::cos(latitude) * plane.zoomedWidth() / plane.safeSpan();
    const int size = std::clamp(roundToInt(pixels + 2), kSmallestIcon, kLargestIcon);
    const wxPoint centre = toPoint(view.mercatorToScreen(place));
    if (wxRect(0, 0, view.width, view.height).Inflate(size).Contains(centre))
        drawPicture(dc, theIconRegistry.getBitmap(iconName), {centre.x - size / 2, centre.y - size / 2, size, size});
}

void drawLineHandle(wxDC& dc, const eMapView& view, const eStartLineEditor& editor, Handle handle)
{
    constexpr int kGrip = 2;
    const int radius = editor.lineWidth() == 15 ? 4 : editor.lineWidth() == 25 ? 8 : 6;
    const wxPoint centre = toPoint(view.mercatorToScreen(editor.position(handle)));
    if (!wxRect(0, 0, view.width, view.height).Inflate(radius).Contains(centre))
        return;

    dc.SetPen(handle == Handle::Start ? *wxGREEN_PEN : *wxRED_PEN);
    if (editor.grabbed() == handle) {
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawCircle(centre, radius / 2);
    } else if (editor.missedTrack()) {
        dc.SetPen(wxPen(toColour(kMissedLineColour), 2));
        for (const wxPoint arm : {wxPoint(radius / 2, radius), wxPoint(-radius / 2, radius)})
            dc.DrawLine(centre + arm, centre - arm);
    } else {
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawCircle(centre, radius);
        dc.SetBrush(*wxWHITE_BRUSH);
        for (const wxPoint side : {wxPoint(radius, 0), wxPoint(0, radius), wxPoint(-radius, 0), wxPoint(0, -radius)})
            dc.DrawCircle(centre + side, kGrip);
    }
}

}  // namespace

std::vector<eMapCursor> mapCursorsAt(double axisPosition)
{
    const std::optional<int> tick = cursorTicksAt(axisPosition, true).base;
    if (!tick)
        return {};
    std::vector<eMapCursor> cursors;
    eGpsReaders gps;
    const auto add = [&](int at, const wxColour& colour) {
        const int frame = at / kTicksPerFrame;
        const std::optional<eGpsPoint> position = gps.ownAt(frame * kTicksPerFrame);
        if (frame < gps.latitude.endFrame() && position && position->hasFix())
            cursors.push_back({*position, colour});
    };

    const eLapComparison comparison = eLapComparison::current();
    add(*tick, comparison.active ? kBaseLapMark() : toColour(kCursorColour));
    if (comparison.active) {
        // On the time axis a slower lap drives on after the base lap has ended.
        const int elapsed = comparison.byDistance ? *tick - theLogStore.laps[comparison.baseLap].startTick
                                                  : truncateToInt(axisPosition);
        const eLogLap& compared = theLogStore.laps[comparison.comparedLap];
        add(compared.startTick + std::min(elapsed, compared.duration() - 1), kComparedLapMark());
    }
    return cursors;
}

wxString mapHint(bool inLapEditor)
{
    if (!theReferenceTrack.isEmpty() || theLapTable.lastFileEndStep() == 0)
        return {};
    if (!eGpsReaders().hasData())
        return "No GPS data available";
    if (countSourceLaps() > 0)
        return "Please use Reference track wizard to generate reference lap";
    return inLapEditor ? wxString() : wxString("Please use Lap Editor(F5) to generate laps");
}

int hintPointSizeAbovePositions(wxDC& dc, const wxString& hint, const eMapView& view)
{
    // Positions that fill the window's width lose nothing to a larger text above them.
    constexpr double kLeastShareKept = 0.9;

    const auto zoomBelow = [&](int pointSize) {
        eMapView below = view;
        below.fitToPositions(hintBandHeight(dc, hint, view.width, pointSize) / 2);
        return below.zoom;
    };
    const double zoomBelowSmallest = zoomBelow(kSmallestHintPointSize);
    for (int pointSize = kHintPointSize; pointSize > kSmallestHintPointSize; --pointSize) {
        if (2 * hintBandHeight(dc, hint, view.width, pointSize) <= view.height &&
            zoomBelow(pointSize) >= zoomBelowSmallest * kLeastShareKept)
            return pointSize;
    }
    return kSmallestHintPointSize;
}

wxString trackLengthText(wxDC& dc, const eMapView& view)
{
    // A track that is as wide as the window loses nothing to a second line above it, as long as the lines leave it
    // half the height.
    constexpr double kLeastShareKept = 0.9;

    const int metres = truncateToInt(theReferenceTrack.length());
    const wxString whole = formatText("Track length: %d m", metres);
    const wxString length = formatText("%d m", metres);
    const wxString heading = whole.Left(whole.length() - length.length()).Trim();
    if (!hintOnOneLine(dc, {whole}, view.width).empty())
        return whole;
    if (!hintOnOneLine(dc, {heading}, view.width).empty() && !hintOnOneLine(dc, {length}, view.width).empty()) {
        const wxString twoLines = heading + '\n' + length;
        const int band = hintBandHeight(dc, twoLines, view.width);
        eMapView belowOne = view;
        eMapView belowTwo = view;
        belowOne.fitToTrack(hintBandHeight(dc, length, view.width) / 2);
        belowTwo.fitToTrack(band / 2);
        if (band <= view.height / 2 && belowTwo.fitZoom >= belowOne.fitZoom * kLeastShareKept)
            return twoLines;
    }
    return hintOnOneLine(dc, {length}, view.width);
}

void drawReferenceTrack(wxDC& dc, const eMapView& view)
{
    drawSelectedSector(dc, view);
    for (int index = 0; index < theReferenceTrack.segmentCount(); ++index) {
        const eTrackSegment& segment = theReferenceTrack.segments()[index];
        dc.SetPen(segmentPen(index, trackLineWidth(view.zoom)));
        drawTrackPoints(dc, view, segment.firstPoint, segment.lastPoint);
    }
    drawHint(dc, trackLengthText(dc, view), view.width);
    drawStartArrow(dc, view);
}

void drawSectionMarkers(wxDC& dc, const eMapView& view)
{
    constexpr int kRadius = 3;
    for (const eTrackMarker& marker : theReferenceTrack.markerPoints) {
        drawDisc(dc, view.localToScreen(view.localFrame().toLocal(marker.position)), kRadius, toColour(marker.colour),
                 *wxBLACK);
    }
}

void drawGpsTraces(wxDC& dc, const eMapView& view, std::span<const eGpsTrace> traces)
{
    for (const eGpsTrace& trace : traces) {
        dc.SetPen(theLogStore.lapComparisonActive ? kBaseLapMark() : statusColour(trace.status));
        drawPlaneLine(dc, trace.points, view.mercatorView());
    }
}

void drawStartFinishMarkers(wxDC& dc, const eMapView& view, std::span<const eGpsPoint> loggerLines)
{
    if (!view.gpsBoundsValid())
        return;
    if (theLapDetector.hasUserLapStarts()) {
        drawLineIcon(dc, view, "clickStart", theLapDetector.startPoint);
        if (theDesktopType == eProjectType::Rally && theLapDetector.finishPoint != kNoLinePoint)
            drawLineIcon(dc, view, "clickEnd", theLapDetector.finishPoint);
    } else if (theDesktopType == eProjectType::Circuit) {
        for (const eGpsPoint line : loggerLines)
            drawLineIcon(dc, view, "clickStart", latLonToMercator(line.longitude, line.latitude));
    }
}

void drawLineHandles(wxDC& dc, const eMapView& view, const eStartLineEditor& editor)
{
    drawLineHandle(dc, view, editor, Handle::Start);
    if (eStartLineEditor::hasFinish())
        drawLineHandle(dc, view, editor, Handle::Finish);
}

void eSatellitePicture::draw(wxDC& dc, const eMapView& view)
{
    const eSatelliteTrack* circuit = theSatelliteTracksManager.currentTrack();
    if (!circuit || !view.gpsBoundsValid())
        return;
    if (std::exchange(m_path, circuit->imagePath) != circuit->imagePath) {
        const wxLogNull noBoxWhilePainting;
        const wxImage image(m_path);
        m_picture = image.IsOk() ? wxBitmap(image) : wxBitmap();
        if (!image.IsOk())
            debugTrace("The satellite picture '%s' could not be read\n", m_path);
    }

    // A car that never moved makes the scale boundless.
    constexpr int kFarthestPixel = 4'000'000;
    const wxRect drawable = wxRect().Inflate(kFarthestPixel);
    const wxPoint topLeft = toPoint(view.latLonToScreen(circuit->southWest.longitude, circuit->northEast.latitude));
    const wxPoint bottomRight = toPoint(view.latLonToScreen(circuit->northEast.longitude, circuit->southWest.latitude));
    if (drawable.Contains(topLeft) && drawable.Contains(bottomRight))
        drawPicture(dc, m_picture, {topLeft, bottomRight});
}
