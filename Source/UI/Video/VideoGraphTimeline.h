// The graph log inside the video pane, whose cursor marks the moment of the log that the picture belongs to.
#pragma once

#include <wx/scrolwin.h>

class eGraphLogWindow;

/// Each graph of the active tab gets room for its scale and its legend; where the pane cannot give the tab that
/// much, the graphs scroll.
class eVideoGraphTimeline : public wxScrolledWindow {
public:
    explicit eVideoGraphTimeline(wxWindow* parent);

    [[nodiscard]] eGraphLogWindow& graphWindow() const { return *m_graph; }
    [[nodiscard]] int cursorTick() const;

    /// Of the graph log, at which no graph of its active tab is too low for its scale and legend.
    [[nodiscard]] int wantedHeight() const;

    /// Takes as much height in the pane as the graphs want, at most `most` but not too little to scroll. Returns
    /// whether that changed.
    bool fitHeight(int most);

private:
    eGraphLogWindow* m_graph;
};
