#include "UI/Track/MapCanvas.h"

#include "Engine/Laps/LoggedMotion.h"
#include "Engine/Map/MapNavigation.h"
#include "Engine/Project/LapChoice.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Track/TrackPainting.h"

#include <wx/dcmemory.h>

namespace {

constexpr double kNoPosition = -1;
constexpr int kCursorRadius = 5;
constexpr int kKeyPanPixels = 10;
constexpr const char* kStartEditorHint = "You are in Start Editor";

}  // namespace

eMapCanvas::eMapCanvas(eContainerPane& pane, std::function<void()> onStateChanged, bool inLapEditor)
    : ePaneCanvas(pane, [this](wxDC& dc, wxSize) { paint(dc); }), m_onStateChanged(std::move(onStateChanged)),
      m_inLapEditor(inLapEditor)
{
    Bind(wxEVT_SIZE, &eMapCanvas::onSize, this);
    Bind(wxEVT_LEFT_DOWN, &eMapCanvas::onLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &eMapCanvas::onLeftDown, this);
    Bind(wxEVT_MIDDLE_DOWN, [this](wxMouseEvent& event) { m_lastMouse = event.GetPosition(); });
    Bind(wxEVT_MOTION, &eMapCanvas::onMotion, this);
    Bind(wxEVT_LEFT_UP, &eMapCanvas::onLeftUp, this);
    Bind(wxEVT_MOUSEWHEEL, &eMapCanvas::onMouseWheel, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { setStartEditorMode(false); });
}

// Data

void eMapCanvas::readLogs()
{
    m_hasGps = eGpsReaders().hasData();
    m_view.computeGpsBounds();
    m_traces = readGpsTraces();
    m_loggerLines = readLoggerStartLines();
}

void eMapCanvas::followTrack()
{
    const bool newTrack = std::exchange(m_hasTrack, !theReferenceTrack.isEmpty()) == theReferenceTrack.isEmpty();
    if (newTrack) {
        m_trackHidden = false;
        m_zoomedByUser = false;
    }
    const double zoom = m_view.zoom;
    fitBelowHint();
    if (newTrack)
        placeBelowHint();
    if (m_zoomedByUser)
        m_view.zoom = zoom;
    m_hint = mapHint(m_inLapEditor);
    m_followedPosition.reset();
    followCursor();
    invalidateLayer();
}

void eMapCanvas::followCursor()
{
    const double position = theGraphLogWindow ? theGraphLogWindow->cursor() : kNoPosition;
    if (std::exchange(m_followedPosition, position) == position)
        return;
    std::vector<eMapCursor> cursors = mapCursorsAt(position);
    if (cursors == m_cursors)
        return;
    m_cursors.swap(cursors);
    for (const auto* places : {&cursors, &m_cursors}) {
        for (const eMapCursor& cursor : *places) {
            if (const wxPoint centre = toPoint(pixelOf(cursor));
                GetClientRect().Inflate(kCursorRadius).Contains(centre))
                RefreshRect(wxRect(centre, centre).Inflate(kCursorRadius + 2));
        }
    }
}

// Painting

bool eMapCanvas::showsTrack() const
{
    return !theReferenceTrack.isEmpty() && !m_trackHidden && !m_editor.isOpen();
}

ePixelPoint eMapCanvas::pixelOf(const eMapCursor& cursor) const
{
    return showsTrack() ? m_view.localToScreen(m_view.localFrame().toLocal(cursor.position))
                        : m_view.latLonToScreen(cursor.position.longitude, cursor.position.latitude);
}

void eMapCanvas::fitBelowHint()
{
    const int shiftBefore = std::exchange(m_trackShift, 0);
    wxBitmap pixel(1, 1);
    wxMemoryDC measure(pixel);
    if (theReferenceTrack.isEmpty()) {
        // The positions share out the height below a hint that leaves them half of it, in a smaller text where its
        // own would take too much. A map that the user has not moved follows the hint as its lines change.
        const wxString text = m_editor.isOpen() ? wxString(kStartEditorHint) : mapHint(m_inLapEditor);
        const int hint =
            hintBandHeight(measure, text, m_view.width, hintPointSizeAbovePositions(measure, text, m_view));
        m_trackShift = hint <= m_view.height / 2 ? hint / 2 : 0;
        fitMap(m_view, m_trackShift);
        if (m_view.offset == ePlanePoint{0, -static_cast<double>(shiftBefore)})
            placeBelowHint();
        return;
    }
    // The track shares out the height below the hint, and the start's flag reaches beyond the line by as much as it
    // is long, which is no longer at a smaller zoom.
    const int hint = hintBandHeight(measure, trackLengthText(measure, m_view), m_view.width);
    fitMap(m_view, hint / 2);
    const int band = hint + startArrowSize(m_view.zoom).y / 2;
    fitMap(m_view, band / 2);
    m_trackShift = band / 2;
}

void eMapCanvas::placeBelowHint()
{
    m_view.offset = {0, -static_cast<double>(m_trackShift)};
}

void eMapCanvas::invalidateLayer()
{
    m_layer = wxBitmap();
    Refresh();
}

void eMapCanvas::drawLayer(wxDC& dc)
{
    dc.SetBackground(showsTrack() || m_hasGps ? kTrackBackground() : toColour(kEmptyViewBackground));
    dc.Clear();
    if (showsTrack()) {
        drawReferenceTrack(dc, m_view);
        return;
    }
    m_satellite.draw(dc, m_view);
    drawGpsTraces(dc, m_view, m_traces);
    drawStartFinishMarkers(dc, m_view, m_loggerLines);
    const wxString hint = m_editor.isOpen() ? wxString(kStartEditorHint) : m_hint;
    drawHint(dc, hint, m_view.width, hintPointSizeAbovePositions(dc, hint, m_view));
}

void eMapCanvas::paint(wxDC& dc)
{
    if (m_view.width <= 0 || m_view.height <= 0)
        return;
    if (!m_layer.IsOk()) {
        m_layer.CreateWithDIPSize(m_view.width, m_view.height, GetContentScaleFactor(), 24);
        wxMemoryDC layer(m_layer);
        drawLayer(layer);
    }
    dc.DrawBitmap(m_layer, 0, 0);
    for (const eMapCursor& cursor : m_cursors)
        drawDisc(dc, pixelOf(cursor), kCursorRadius, cursor.colour, kTextColour());
    if (showsTrack() && m_hasGps)
        drawSectionMarkers(dc, m_view);
    if (m_editor.isOpen())
        drawLineHandles(dc, m_view, m_editor);
}

// The view

void eMapCanvas::centreOnTrack()
{
    m_zoomedByUser = false;
    fitBelowHint();
    placeBelowHint();
    invalidateLayer();
}

void eMapCanvas::setTrackHidden(bool hidden)
{
    m_trackHidden = hidden;
    bringTrackIntoView(m_view);
    invalidateLayer();
    m_onStateChanged();
}

void eMapCanvas::panBy(wxPoint pixels)
{
    const ePlanePoint before = m_view.offset;
    panMap(m_view, pixels.x, pixels.y, showsTrack());
    if (m_view.offset != before)
        invalidateLayer();
}

void eMapCanvas::onZoomed()
{
    m_zoomedByUser = m_view.zoom != m_view.fitZoom || theReferenceTrack.isEmpty();
    invalidateLayer();
}

void eMapCanvas::onMouseWheel(wxMouseEvent& event)
{
    const int direction = m_wheel.stepOf(event);
    if (direction == 0)
        return;
    zoomMapAbout(m_view, {event.GetX(), event.GetY()}, direction > 0);
    onZoomed();
}

void eMapCanvas::onSize(wxSizeEvent& event)
{
    event.Skip();
    const wxSize size = GetClientSize();
    if (size == wxSize(m_view.width, m_view.height))
        return;
    m_view.width = size.x;
    m_view.height = size.y;
    centreOnTrack();
}

// The start editor

void eMapCanvas::setStartEditorMode(bool on)
{
    if (on == m_editor.isOpen())
        return;
    if (on) {
        if (!theReferenceTrack.isEmpty()) {
            m_trackHidden = true;
            leaveLapComparison();
        }
        m_editor.open(m_view);
        SetFocus();
    } else {
        if (HasCapture())
            ReleaseMouse();
        m_editor.close();
    }
    invalidateLayer();
    m_onStateChanged();
}

void eMapCanvas::leaveStartEditor()
{
    if (m_editor.isOpen()) {
        m_trackHidden = false;
        setStartEditorMode(false);
    }
}

void eMapCanvas::revertStartLine()
{
    m_editor.revert(m_view);
    invalidateLayer();
    SetFocus();
}

// Keys and mouse

bool eMapCanvas::onStartEditorKey(int key)
{
    switch (key) {
    case WXK_ESCAPE: leaveStartEditor(); break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: setStartEditorMode(false); break;
    case '1': m_editor.setLineWidth(15); break;
    case '2': m_editor.setLineWidth(20); break;
    case '3': m_editor.setLineWidth(25); break;
    default: return false;
    }
    Refresh();
    return true;
}

bool eMapCanvas::onKey(const wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (m_editor.isOpen() && onStartEditorKey(key))
        return true;
    const bool vertical = key == WXK_UP || key == WXK_DOWN;
    const int pixels = key == WXK_UP || key == WXK_LEFT ? kKeyPanPixels : -kKeyPanPixels;
    if (vertical && event.ControlDown()) {
        stepMapZoom(m_view, key == WXK_UP, m_trackHidden);
        onZoomed();
    } else if (vertical) {
        panBy({0, pixels});
    } else if ((key == WXK_LEFT || key == WXK_RIGHT) && !event.ControlDown()) {
        panBy({pixels, 0});
    } else {
        return false;
    }
    return true;
}

ePlanePoint eMapCanvas::mercatorAt(const wxMouseEvent& event) const
{
    return m_view.screenToMercator({event.GetX(), m_view.height - event.GetY()});
}

void eMapCanvas::onLeftDown(wxMouseEvent& event)
{
    if (!m_editor.grab(mercatorAt(event))) {
        m_lastMouse = event.GetPosition();
        return;
    }
    if (!HasCapture())
        CaptureMouse();
    Refresh();
}

void eMapCanvas::onMotion(wxMouseEvent& event)
{
    if (m_editor.grabbed()) {
        m_editor.dragTo(mercatorAt(event));
        Refresh();
    } else if (!event.LeftIsDown() && !event.MiddleIsDown()) {
        m_lastMouse.reset();
    } else if (const std::optional<wxPoint> last = std::exchange(m_lastMouse, event.GetPosition())) {
        panBy(event.GetPosition() - *last);
    }
}

void eMapCanvas::onLeftUp(wxMouseEvent& event)
{
    m_lastMouse.reset();
    if (HasCapture())
        ReleaseMouse();
    if (!m_editor.grabbed())
        return;
    if (m_editor.drop(mercatorAt(event)))
        m_trackHidden = false;
    invalidateLayer();
    m_onStateChanged();
}
