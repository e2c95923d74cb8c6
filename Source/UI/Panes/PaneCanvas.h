// The drawing surface of a pane.
#pragma once

#include <functional>

#include <wx/window.h>

class eContainerPane;

/// Double-buffered, repainted whole on a resize, and focused by any mouse button. The painter starts on a cleared
/// background. It is not called while the pane is stale or a load is under way, so it may trust the pane's results,
/// nor while the canvas has no room along either side.
class ePaneCanvas : public wxWindow {
public:
    using Painter = std::function<void(wxDC& dc, wxSize size)>;

    ePaneCanvas(eContainerPane& pane, Painter painter);

    void OnInternalIdle() override;

protected:
    bool TryBefore(wxEvent& event) override;

private:
    [[nodiscard]] bool canPaint() const;
    void onPaint(wxPaintEvent&);

    eContainerPane& m_pane;
    Painter m_painter;
    bool m_paintOwed = false;
};
