// The graph log's canvas: it paints the active tab and turns the mouse into moves, selections and commands.
#pragma once

#include "UI/Graph/GraphTabs.h"
#include "UI/Graph/Paint/TabPainter.h"
#include "UI/Panes/PaneCanvas.h"

class eGraphLogWindow;

class eGraphContainer : public ePaneCanvas {
public:
    explicit eGraphContainer(eGraphLogWindow& owner);

    [[nodiscard]] eGraphTabs& tabs() { return m_tabs; }

    /// None without tabs.
    [[nodiscard]] eGraphLogDrawer* activeDrawer() { return m_tabs.activeDrawer(); }

    [[nodiscard]] eGraphView view() const;
    [[nodiscard]] const eTabPainter& painter() const { return m_painter; }

    /// Asks for a repaint only if the picture would differ and the canvas has pixels to paint; returns whether it did.
    bool refreshIfChanged();

    /// Writes the picture as a PNG file, and reports a failure.
    void copyToBitmap(const wxString& path);

private:
    void paint(wxDC& dc);
    void onMouse(wxMouseEvent& event);
    void onLeftDown(const wxMouseEvent& event, eGraphLogDrawer& drawer);
    void onLeftButton(const wxMouseEvent& event);
    void onLapStripClick(int x);
    void onSectionStripClick(const wxMouseEvent& event);
    void showBookmarkTip(int bookmark);
    void showResizePointer(bool resize);

    eGraphLogWindow& m_owner;
    eGraphTabs m_tabs;
    eTabPainter m_painter;

    int m_pickedSection = -1;  ///< the first of two that are picked with Shift
    int m_panAnchorX = 0;
    bool m_resizePointer = false;
    int m_paintedOverflow = 0;
    int m_paintedLeastHeight = 0;
};
