#include "UI/Track/Overlay/TrackOverlayWindow.h"

#include "Engine/Base/ProjectType.h"
#include "Engine/Store/LogStore.h"
#include "UI/Analysis/PanelProperties.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Panes/ContainerPaneCaption.h"
#include "UI/Panes/PaneCanvas.h"
#include "UI/Theme/WindowTools.h"
#include "UI/Track/Overlay/OverlayLegends.h"
#include "UI/Track/Overlay/OverlayPicture.h"
#include "UI/Track/Overlay/TrackOverlayConfigDialog.h"
#include "UI/Widgets/ChannelChooser.h"

#include <wx/dcmemory.h>
#include <wx/menu.h>

namespace {

constexpr int kKeyPanPixels = 10;
constexpr int kLargeCursorSteps = 10;

}  // namespace

eTrackOverlayWindow::eTrackOverlayWindow(wxWindow* parent)
    : eContainerPane(parent, "Track Overlay", "trackOverlay"), m_view(colourLegendWidth(), theCaptionHeight),
      m_canvas(new ePaneCanvas(*this, [this](wxDC& dc, wxSize size) { render(dc, size); }))
{
    addTool(kPanelPropertiesId, kPanelPropertiesLabel, "properties", [this] { onPanelProperties(); });
    setContent(m_canvas);

    Bind(wxEVT_CHAR_HOOK, &eTrackOverlayWindow::onCharHook, this);
    m_canvas->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        redraw(m_view.resize(event.GetSize().x, event.GetSize().y));
        event.Skip();
    });
    for (const auto& press : {wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_DCLICK})
        m_canvas->Bind(press, &eTrackOverlayWindow::onPress, this);
    for (const auto& release : {wxEVT_LEFT_UP, wxEVT_MIDDLE_UP})
        m_canvas->Bind(release, [this](wxMouseEvent&) { endGesture(); });
    m_canvas->Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { endGesture(); });
    m_canvas->Bind(wxEVT_MOTION, [this](wxMouseEvent& event) { continueGesture(event.GetPosition()); });
    m_canvas->Bind(wxEVT_MOUSEWHEEL, &eTrackOverlayWindow::onMouseWheel, this);
    m_canvas->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent&) { showContextMenu(); });
}

// Settings

void eTrackOverlayWindow::saveSettings(ePaneSettings& settings) const
{
    settings.setBool("showLabels", m_settings.showLabels);
    settings.setChannel("colourCh", m_settings.colourChannel);
    settings.setChannel("turnCh", m_settings.turnChannel);
    settings.setChannel("straightCh", m_settings.straightChannel);
    settings.setBool("turnStraightEqual", m_settings.turnStraightEqual);
    settings.setEnum("turnParameter", m_settings.turnParameter);
    settings.setEnum("straightParameter", m_settings.straightParameter);
}

void eTrackOverlayWindow::loadSettings(const ePaneSettings& settings)
{
    using enum eSummaryParameter;
    m_settings = {.colourChannel = settings.getChannel("colourCh"),
                  .turnChannel = settings.getChannel("turnCh"),
                  .straightChannel = settings.getChannel("straightCh"),
                  .turnParameter = settings.getEnum("turnParameter", Min, Average),
                  .straightParameter = settings.getEnum("straightParameter", Min, Average),
                  .turnStraightEqual = settings.getBool("turnStraightEqual", true),
                  .showLabels = settings.getBool("showLabels", true)};
    requestRebuild();
}

void eTrackOverlayWindow::onPanelProperties()
{
    endGesture();
    eTrackOverlayConfigDialog dialog(this, m_settings, theDesktopType == eProjectType::Drag);
    if (runPanelProperties(dialog)) {
        m_settings = dialog.settings();
        requestRebuild();
    }
}

void eTrackOverlayWindow::chooseColourChannel()
{
    endGesture();
    eChannelRef& channel = m_settings.colourChannel;
    if (const eChannelId chosen = chooseChannel(mainWindow(), channel.id, channel.name); chosen != kNoChannel) {
        channel.setId(chosen);
        requestRebuild();
    }
}

void eTrackOverlayWindow::showContextMenu()
{
    endGesture();
    wxMenu menu;
    menu.Append(kPanelPropertiesId, kPanelPropertiesLabel);
    PopupMenu(&menu);
}

// Upkeep and painting

void eTrackOverlayWindow::resolveChannels()
{
    for (eChannelRef* channel : {&m_settings.colourChannel, &m_settings.turnChannel, &m_settings.straightChannel})
        channel->resolve();
}

void eTrackOverlayWindow::rebuild(eChangeSet /*changes*/)
{
    resolveChannels();
    m_data = computeOverlay(m_settings);
    keepLapLegendClear(m_view, m_data);
    m_view.followTrack();
    redraw();
}

eCursorTicks eTrackOverlayWindow::cursorTicks() const
{
    return theGraphLogWindow ? overlayCursorTicks(m_data.laps, theGraphLogWindow->cursor()) : eCursorTicks();
}

void eTrackOverlayWindow::onTick()
{
    const eCursorTicks cursor = cursorTicks();
    if (std::exchange(m_shownCursor, cursor) != cursor)
        m_canvas->Refresh();
}

void eTrackOverlayWindow::redraw(bool changed)
{
    if (changed) {
        m_picture = wxNullBitmap;
        m_canvas->Refresh();
    }
}

void eTrackOverlayWindow::render(wxDC& dc, wxSize size)
{
    if (size.x <= 0 || size.y <= 0)
        return;
    if (!m_picture.IsOk()) {
        m_picture.CreateWithDIPSize(size, m_canvas->GetContentScaleFactor(), 24);
        wxMemoryDC pictureDc(m_picture);
        drawOverlayPicture(pictureDc, m_data, m_settings, m_view, m_labels);
    }
    dc.DrawBitmap(m_picture, 0, 0);
    drawOverlayCursor(dc, m_data, m_view, cursorTicks());
}

// Keys

void eTrackOverlayWindow::onCharHook(wxKeyEvent& event)
{
    // With Alt, H opens the help menu.
    switch (event.AltDown() ? WXK_NONE : event.GetKeyCode()) {
    case WXK_RETURN: chooseColourChannel(); break;
    case WXK_SPACE: onPanelProperties(); break;
    case 'H':
        m_settings.showLabels = !m_settings.showLabels;
        redraw();
        break;
    case WXK_LEFT:
    case WXK_RIGHT:
    case WXK_UP:
    case WXK_DOWN: onArrowKey(event); break;
    default: event.Skip();
    }
}

void eTrackOverlayWindow::onArrowKey(const wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const int right = (key == WXK_RIGHT) - (key == WXK_LEFT);
    const int up = (key == WXK_UP) - (key == WXK_DOWN);
    if (!event.ControlDown())
        redraw(m_view.panBy(-right * kKeyPanPixels, up * kKeyPanPixels));
    else if (up != 0)
        redraw(m_view.zoomStep(up));
    else
        moveCursorBy(right * (event.ShiftDown() ? kLargeCursorSteps : 1));
}

// Mouse

void eTrackOverlayWindow::onMouseWheel(wxMouseEvent& event)
{
    if (const int direction = m_wheel.stepOf(event))
        redraw(m_view.zoomAbout({event.GetX(), event.GetY()}, direction));
}

void eTrackOverlayWindow::onPress(wxMouseEvent& event)
{
    rebuildIfStale();
    if (m_data.content != eOverlayContent::Track)
        return;
    if (!m_canvas->HasCapture())
        m_canvas->CaptureMouse();
    beginGesture(event.GetPosition(), event.GetButton() == wxMOUSE_BTN_LEFT);
    continueGesture(event.GetPosition());
}

void eTrackOverlayWindow::beginGesture(wxPoint pixel, bool isLeftButton)
{
    m_gesture = eGesture::Pan;
    m_lastMouse = pixel;
    if (!isLeftButton)
        return;
    if (m_view.pointNear(m_data.track, {pixel.x, pixel.y})) {
        m_gesture = eGesture::Cursor;
    } else if (const std::optional<int> label = m_labels.labelNear(pixel); label && m_settings.showLabels) {
        m_gesture = eGesture::Label;
        m_draggedLabel = *label;
    }
}

void eTrackOverlayWindow::continueGesture(wxPoint pixel)
{
    const wxPoint moved = pixel - std::exchange(m_lastMouse, pixel);
    switch (m_gesture) {
    case eGesture::None: break;
    case eGesture::Pan: redraw(m_view.panBy(moved.x, moved.y)); break;
    case eGesture::Cursor: putCursorNear(pixel); break;
    case eGesture::Label:
        m_labels.place(m_draggedLabel, m_view.toPlane({pixel.x, pixel.y}));
        redraw();
        break;
    }
}

void eTrackOverlayWindow::endGesture()
{
    m_gesture = eGesture::None;
    if (m_canvas->HasCapture())
        m_canvas->ReleaseMouse();
}

// The graph log's cursor

void eTrackOverlayWindow::putCursorNear(wxPoint pixel)
{
    const std::optional<int> point = m_view.pointNear(m_data.track, {pixel.x, pixel.y});
    if (!point || !theGraphLogWindow || !theLogStore.isLap(m_data.laps.base))
        return;
    theGraphLogWindow->setCursorPosition(positionOfTick(m_data.track.tickOfLapAt(m_data.laps.base, *point)));
    onTick();
}

void eTrackOverlayWindow::moveCursorBy(int steps)
{
    const int baseLap = eOverlayLaps::current().base;
    if (!theGraphLogWindow || !theLogStore.isLap(baseLap))
        return;
    const eLogLap& lap = theLogStore.laps[baseLap];
    const double cursor = theGraphLogWindow->cursor();
    const double inLap = std::clamp(cursor, positionOfTick(lap.startTick), positionOfTick(lap.endTick));
    if (inLap != cursor)
        theGraphLogWindow->setCursorPosition(inLap);
    theGraphLogWindow->moveCursor(steps, false, false);
    theBroadcast.send(eChange::CursorJump);
    onTick();
}
