// Coach mode: a still picture of the main frame, laid over it, to draw on. Nothing is saved.
#pragma once

#include "UI/Video/Overlay/CoachBoard.h"

#include <wx/bitmap.h>
#include <wx/frame.h>

/// Shows itself at once, and destroys itself on Escape or F8.
class eCoachMode : public wxFrame {
public:
    explicit eCoachMode(wxWindow& frame);

    [[nodiscard]] const eCoachBanner& banner() const { return m_board.banner(); }

private:
    void arrange();
    void onKey(wxKeyEvent& event);
    void onLeftDown(wxMouseEvent& event);
    void onMouseMove(wxMouseEvent& event);
    void onPaint(wxPaintEvent&);

    wxWindow* m_canvas;  ///< a bare frame gets no keys
    wxBitmap m_screenshot;
    int m_barsHeight = 0;  ///< of the frame's menu and tool bars, which lie above its client area
    eCoachBoard m_board;
};
