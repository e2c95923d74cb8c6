// The table builder's canvas: shows a table with the cursor's place in it, and lets the user select cells.
#pragma once

#include "UI/Analysis/TablePainter.h"
#include "UI/Panes/PaneCanvas.h"

#include <wx/bitmap.h>

class wxScrollBar;

class eTableDrawer : public ePaneCanvas {
public:
    explicit eTableDrawer(eContainerPane& pane);

    /// The selection is kept, as far as it fits.
    void setPicture(eTablePicture picture);
    void setMarkers(const eTableMarkers& markers);

    [[nodiscard]] const eTableGrid& grid() const { return m_picture.grid; }
    [[nodiscard]] const eTableSelection& selection() const { return m_selection; }
    [[nodiscard]] const eTableMarkers& markers() const { return m_markers; }

    /// Where the values and labels were last painted.
    [[nodiscard]] const std::vector<wxRect>& writtenTexts() const { return m_written; }
    [[nodiscard]] eTableLayout layout() const { return m_picture.layoutIn(GetClientSize(), m_scroll); }
    [[nodiscard]] int leastHeight() const { return m_picture.leastHeight(); }

    /// Shown while the columns, or the rows, do not fit with the values at their legible size.
    void setScrollBars(wxScrollBar* horizontal, wxScrollBar* vertical);

    /// As text and in the private format.
    void copyCells() const;

    /// Skips the keys that it has no use for.
    void onKey(wxKeyEvent& event);

private:
    void paint(wxDC& dc, wxSize size);
    void onMouse(wxMouseEvent& event);
    void moveSelection(eCellPosition cell, bool extend);
    void redraw();
    void updateScrollBars();
    void onWheel(wxMouseEvent& event);

    eTablePicture m_picture;
    eTableSelection m_selection;
    eTableMarkers m_markers;
    wxBitmap m_layer;                                   ///< all but the markers; empty when it must be drawn again
    std::vector<wxRect> m_written;                      ///< the texts of the layer, which the markers leave clear
    wxScrollBar* m_scrollBars[2] = {nullptr, nullptr};  ///< horizontal, vertical
    wxPoint m_scroll;
};

/// The clipboard type of `cellsAsPrivateBlock`.
inline constexpr const char* kTableClipboardType = "application/x-tracemill-table";
