// The strip under the players: a click or a drag moves the time, a double click selects a file, and its menu
// synchronises, moves or deletes one.
#pragma once

#include "UI/Panes/PaneCanvas.h"
#include "UI/Video/TimelinePainter.h"

class eVideoTimeline : public ePaneCanvas {
public:
    static constexpr int kAutoSyncCommand = 25340;
    static constexpr int kMoveLeftCommand = 25329;
    static constexpr int kMoveRightCommand = 25330;
    static constexpr int kDeleteCommand = 5038;

    explicit eVideoTimeline(eContainerPane& pane);

    /// Repaints if a cursor has moved. Changes of the files and the logs repaint the whole pane.
    void refresh();

private:
    [[nodiscard]] eTimelineScale scale() const { return eTimelineScale(GetClientSize().x); }
    void setTimeAt(int x);
    void select(int file);
    void onMouse(wxMouseEvent& event);
    void showFileMenu(wxPoint position);

    eTimelinePainter m_timelinePainter;
    std::array<int, 2> m_cursorColumns{};
};
