// The gauges over the video. The player draws straight to the screen, so they need a window of their own, which floats
// over the player's and is cut to their outlines.
#pragma once

#include "UI/Theme/QuietTimer.h"
#include "UI/Video/Overlay/OverlayLayout.h"

#include <wx/frame.h>

/// Where a window lies on the screen, asked of the display only when told to or when the window may have moved: when
/// it, or an ancestor, moved or changed its size as the toolkit knows it. The toolkit knows of a move before the
/// display has made it, so a window that may have moved is asked about again for a while.
class ePlaceOnScreen {
public:
    struct Place {
        wxRect rect;
        bool mayHaveMoved = false;
    };
    [[nodiscard]] Place of(const wxWindow& window, bool ask);

private:
    struct Key {
        wxSize size;
        wxPoint inTopLevel;  ///< in the client area of its top-level window
        wxRect topLevel;
        wxRect topLevelClient;

        bool operator==(const Key&) const = default;
    };
    static Key keyOf(const wxWindow& window);

    Key m_key;
    wxRect m_place;
    bool m_known = false;
};

/// It belongs to the panel that it covers.
class eOverlayVideoWindow : public wxFrame {
public:
    explicit eOverlayVideoWindow(wxWindow& panel);

    [[nodiscard]] eOverlayKind currentLayout() const { return m_kind; }
    void selectLayout(eOverlayKind kind);

    /// After a change of the data, the comparison, the reference track or the colours.
    void refresh();

    /// Takes the panel's place, shows or hides with it, and shows the graph log's cursor. While it is shown it does so
    /// by itself, until neither has moved for a second; the next call that finds a move wakes it again.
    void follow();

    /// Whether its own timer runs, rather than only the pane's periodic update.
    [[nodiscard]] bool followsByItself() const { return m_timer.isRunning(); }

    /// The moments that the gauges show, which are those of the two players.
    [[nodiscard]] const eCursorTicks& shownTicks() const { return m_ticks; }

private:
    /// Fits the gauges to the panel's size where `refit`, and cuts the window to their outlines within the part of
    /// the panel that is seen.
    void rebuildShape(wxSize size, const wxRect& visible, bool refit);
    void paintGauges();
    void onPaint(wxPaintEvent&);

    eOverlayKind m_kind = eOverlayKind::Empty;
    eOverlayLayout m_layout;
    ePlaceOnScreen m_panelPlace;
    wxRect m_place;  ///< on the screen, as last asked for
    wxSize m_fittedSize;
    wxRect m_visible;  ///< of the panel, in its own coordinates
    wxRegion m_shape;  ///< of the gauges over the whole panel
    bool m_isStale = true;
    bool m_hasShape = false;
    eCursorTicks m_ticks;
    wxBitmap m_picture;  ///< painting the window only copies this, and so is safe in the middle of a load
    eQuietTimer m_timer{[this] { follow(); }};
    int m_quietPeriods = 0;  ///< follows in a row that found nothing moved
};
