#include "UI/Video/Overlay/CoachMode.h"

#include "UI/Files/WindowCapture.h"
#include "UI/Theme/WindowTools.h"
#include "UI/Video/VideoPanel.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/utils.h>

namespace {

constexpr long kStyle = wxBORDER_NONE | wxFRAME_FLOAT_ON_PARENT;

void collectVideoAreas(const wxWindow& window, std::vector<wxRect>& areas)
{
    for (wxWindow* child : window.GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        if (dynamic_cast<eVideoPanel*>(child))
            areas.push_back(child->GetScreenRect());
        collectVideoAreas(*child, areas);
    }
}

/// Lets the player and the gauges fill the hole that the menu has left.
void waitForRepaint()
{
    constexpr int kRounds = 10;
    constexpr int kRoundMilliseconds = 15;
    for (int round = 0; round < kRounds; ++round) {
        letWindowsPaint();
        wxMilliSleep(kRoundMilliseconds);
    }
}

/// The frame does not draw its videos and their gauges: those are taken from the screen.
wxImage pictureOf(wxWindow& frame)
{
    std::vector<wxRect> videos;
    collectVideoAreas(frame, videos);
    if (!videos.empty())
        waitForRepaint();

    wxImage picture = captureWindow(&frame);
    const wxPoint origin = capturedArea(frame).GetPosition();
    for (const wxRect& video : videos) {
        if (const wxImage still = captureScreen(video); still.IsOk() && picture.IsOk())
            picture.Paste(still, video.x - origin.x, video.y - origin.y);
    }
    return picture;
}

}  // namespace

eCoachMode::eCoachMode(wxWindow& frame)
    : wxFrame(&frame, wxID_ANY, "Coach mode", wxDefaultPosition, wxDefaultSize, kStyle),
      m_canvas(new wxWindow(this, wxID_ANY))
{
    if (const wxImage picture = pictureOf(frame); picture.IsOk())
        m_screenshot = picture;
    const wxRect area = capturedArea(frame);
    m_barsHeight = std::clamp(frame.ClientToScreen(wxPoint()).y - area.y, 0, area.height);
    m_canvas->SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetSize(area, wxSIZE_ALLOW_MINUS_ONE);
    arrange();
    m_canvas->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        arrange();
    });

    Bind(wxEVT_CHAR_HOOK, &eCoachMode::onKey, this);
    m_canvas->Bind(wxEVT_LEFT_DOWN, &eCoachMode::onLeftDown, this);
    m_canvas->Bind(wxEVT_LEFT_DCLICK, &eCoachMode::onLeftDown, this);
    m_canvas->Bind(wxEVT_MOTION, &eCoachMode::onMouseMove, this);
    m_canvas->Bind(wxEVT_MOUSEWHEEL, [](wxMouseEvent& event) { stepCoachPenWidth(event.GetWheelRotation() > 0); });
    m_canvas->Bind(wxEVT_PAINT, &eCoachMode::onPaint, this);
    Show();
    Raise();
    m_canvas->SetFocus();
}

void eCoachMode::arrange()
{
    int width = 0;
    int height = 0;
    const wxFont font = coachCaptionFont();
    m_canvas->GetTextExtent(eCoachBoard::kCaption, &width, &height, nullptr, nullptr, &font);
    m_board.arrange(layoutCoachBanner(m_canvas->GetClientSize(), {width, height}, m_barsHeight));
    m_canvas->Refresh();
}

void eCoachMode::onKey(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
    case WXK_ESCAPE:
    case WXK_F8: Close(); break;
    case '=':
    case WXK_NUMPAD_ADD: stepCoachPenWidth(true); break;
    case '-':
    case WXK_NUMPAD_SUBTRACT: stepCoachPenWidth(false); break;
    default: break;
    }
}

void eCoachMode::onLeftDown(wxMouseEvent& event)
{
    m_board.press(event.GetPosition());
    m_canvas->Refresh();
}

void eCoachMode::onMouseMove(wxMouseEvent& event)
{
    if (!event.LeftIsDown())
        return;
    m_board.drag(event.GetPosition());
    m_canvas->Refresh();
}

void eCoachMode::onPaint(wxPaintEvent&)
{
    wxPaintDC dc(m_canvas);
    if (m_screenshot.IsOk())
        dc.DrawBitmap(m_screenshot, 0, m_board.banner().pictureTop);
    m_board.paint(dc, m_canvas->GetClientSize());
}
