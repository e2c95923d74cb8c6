#include "UI/Panes/PaneCanvas.h"

#include "UI/Messages/GuiNotifier.h"
#include "UI/Panes/ContainerPane.h"
#include "UI/Theme/Colours.h"

#include <wx/dcbuffer.h>

ePaneCanvas::ePaneCanvas(eContainerPane& pane, Painter painter)
    : wxWindow(&pane, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS),
      m_pane(pane), m_painter(std::move(painter))
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    setWindowColours(this, kWindowBackground());
    Bind(wxEVT_PAINT, &ePaneCanvas::onPaint, this);

    // GTK would take an arrow key that nobody wants for a request to move the focus to another pane.
    Bind(wxEVT_CHAR, [](wxKeyEvent& event) { event.Skip(!event.IsKeyInCategory(WXK_CATEGORY_ARROW)); });
}

bool ePaneCanvas::TryBefore(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if ((type == wxEVT_LEFT_DOWN || type == wxEVT_MIDDLE_DOWN || type == wxEVT_RIGHT_DOWN) && !HasFocus())
        SetFocus();
    return wxWindow::TryBefore(event);
}

bool ePaneCanvas::canPaint() const
{
    return !m_pane.isStale() && !isProgressRunning();
}

void ePaneCanvas::onPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(GetBackgroundColour());
    dc.Clear();
    dc.SetTextForeground(GetForegroundColour());
    // A pane squeezed to nothing along one side is still painted by the toolkit now and then: it has no pixels for
    // a painter's pictures.
    const wxSize size = GetClientSize();
    if (size.x <= 0 || size.y <= 0)
        return;
    if (canPaint())
        m_painter(dc, size);
    else
        m_paintOwed = true;
}

void ePaneCanvas::OnInternalIdle()
{
    wxWindow::OnInternalIdle();
    if (m_paintOwed && canPaint()) {
        m_paintOwed = false;
        Refresh();
    }
}
