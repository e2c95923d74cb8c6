// The graph log inside the video pane, whose cursor marks the moment of the log that the picture belongs to.
#pragma once

#include "UI/Video/VideoPaneLayout.h"

#include <wx/scrolwin.h>

class eGraphLogWindow;

/// Each graph of the active tab gets room for its scale and its legend; where the pane cannot give the tab that
/// much, the graphs scroll.
class eVideoGraphTimeline : public wxScrolledWindow {
public:
    explicit eVideoGraphTimeline(wxWindow* parent);

    [[nodiscard]] eGraphLogWindow& graphWindow() const { return *m_graph; }
    [[nodiscard]] int cursorTick() const;

    /// What the graphs of the active tab ask for, as they stand.
    [[nodiscard]] eSyncGraphNeeds needs() const;

    /// Takes `shown` of the pane's height and gives the graphs `whole`. Returns whether that changed.
    bool showHeights(int shown, int whole);

    /// Scrolls, and tells the graphs which of their rows are in sight, so that their scales write whole numbers.
    void ScrollWindow(int dx, int dy, const wxRect* rect = nullptr) override;

private:
    void showRowsInSight();

    eGraphLogWindow* m_graph;
};
