// The graph log inside the video pane, whose cursor marks the moment of the log that the picture belongs to.
#pragma once

#include <wx/panel.h>

class eGraphLogWindow;

class eVideoGraphTimeline : public wxPanel {
public:
    explicit eVideoGraphTimeline(wxWindow* parent);

    [[nodiscard]] eGraphLogWindow& graphWindow() const { return *m_graph; }
    [[nodiscard]] int cursorTick() const;

private:
    eGraphLogWindow* m_graph;
};
