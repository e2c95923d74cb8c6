// Zoom, scroll position, cursor and selection of one graph log, and the arithmetic that moves them. It needs no window.
#pragma once

#include "Engine/Graph/GraphJump.h"
#include "UI/Graph/Paint/GraphView.h"

/// Every move of the cursor is published to the store. The cursor and the zoom always lie within their limits.
class eGraphNavigator {
public:
    static constexpr double kMaxZoom = 16;
    static constexpr double kMinZoom = 1.0 / 512;
    static constexpr double kMinComparisonZoom = 1.0 / 64;

    void setSize(wxSize canvasSize);
    void setRowsInSight(const eRowsInSight& rows) { m_rowsInSight = rows; }

    /// Everything but the focus.
    [[nodiscard]] eGraphView view() const;

    // Zoom and scroll position

    [[nodiscard]] double zoom() const { return m_zoom; }
    [[nodiscard]] double scrollPosition() const { return m_scrollPosition; }

    /// Each leaves the other, and the cursor, as they are.
    void setZoom(double zoom);
    void setScrollPosition(double position);

    /// Whether the view shows the whole x axis, or its end where the widest zoom cannot hold it all: it then follows
    /// the axis's length and the plot's width until anything zooms or scrolls it. It starts at one pixel a unit, at the
    /// axis's end.
    [[nodiscard]] bool fitsWholeAxis() const { return m_fitsWholeAxis; }
    void setFitsWholeAxis(bool fits);

    /// Brings a view that fits the whole axis in line with its length and the plot's width, where both have one.
    /// True when that moved it.
    bool refitWholeAxis();

    /// How far the graphs are scrolled up, where they are too high for the canvas; the layout keeps it within reach.
    [[nodiscard]] int graphsOffset() const { return m_graphsOffset; }
    void setGraphsOffset(int pixels);

    /// The x axis's length changed under a view that the user placed, as a compared lap dragged past the end lengthens
    /// it: the view goes on showing from `first`.
    void keepShowingFrom(int first);

    /// The middle of the selection, or else the cursor, keeps its pixel.
    void zoomTo(double zoom);
    void zoomIn();
    void zoomOut();

    /// Leaves a small margin on both sides.
    void zoomToRange(eAxisRange range);

    /// Drops the selection and puts the cursor in its middle. Does nothing without one.
    void zoomToSelection();

    /// The cursor stays in view.
    void scrollByPixels(double pixels);
    void keepCursorInView();
    void scrollToStart();
    void scrollToEnd();

    // Cursor

    [[nodiscard]] double cursor() const;
    void setCursor(double position);

    /// A step is two pixels. The view follows when the cursor comes near its edge.
    void moveCursorBy(double steps, bool extendSelection);

    /// Drops the selection, and centres the view on a position that is outside it.
    void showPosition(double position);
    void jump(const eGraphJump& target);

    /// Moves on by that much time of the log, and the view glides by whole pixels. False at the end.
    [[nodiscard]] bool play(int elapsedMs);

    /// The cursor is the store's from now until `settleCursor` or the next move; the end when the store has none.
    void requestCursorResync() { m_followsStore = true; }
    void settleCursor();

    // Selection

    [[nodiscard]] const std::optional<eGraphSelection>& selection() const { return m_selection; }
    void clearSelection();

    // The left mouse button. Pixels count from the plot's left edge.

    /// Pressed, or moved while held: places the cursor, and with `shift` stretches a selection to it.
    void dragTo(int pixel, bool shift);

    /// A double click opens a box whose far end follows the pointer. The release of the next click zooms onto it, or
    /// with `shift` leaves it as the selection.
    void openZoomBox(int pixel);
    void stretchZoomBox(int pixel);
    [[nodiscard]] bool isZoomBoxOpen() const { return m_gesture == eGesture::ZoomBox; }
    void release(bool shift);

private:
    /// What is making the selection.
    enum class eGesture { None, Keys, ShiftDrag, ZoomBox };

    [[nodiscard]] double positionAt(int pixel) const;
    [[nodiscard]] int scrollSpanAt(double zoom) const;
    void scrollViewBy(double pixels);

    /// Keeps the first tick that was shown, or moves the view on from it by whole pixels: a gliding view then shows
    /// the picture before it shifted, and its traces do not shimmer as their samples change columns.
    void glideFrom(int shownFirst, double shownPosition);

    /// The whole range, with the margins of `zoomToRange`, without ending the fit of the whole axis.
    void showRange(eAxisRange range);
    void storeCursor(double position, int tick);
    void stretchSelection(eGesture gesture, double from, double to);

    wxSize m_size;
    double m_zoom = 1;
    double m_scrollPosition = eGraphView::kScrollRange;
    bool m_fitsWholeAxis = false;
    int m_graphsOffset = 0;

    double m_cursor = 0;
    bool m_followsStore = true;
    bool m_cursorPlaced = false;  ///< false while it stands at the end only because the store had none

    std::optional<eGraphSelection> m_selection;
    eRowsInSight m_rowsInSight;
    eGesture m_gesture = eGesture::None;
    bool m_ignoreNextRelease = false;
};
