// A set of gauges, placed within the picture of a 16:9 video.
#pragma once

#include "UI/Video/Overlay/Gauge.h"

#include <array>
#include <memory>
#include <vector>

#include <wx/geometry.h>
#include <wx/region.h>

/// The values are stored in files.
enum class eOverlayKind { Empty = 0, Track = 1, Simple = 2 };

inline constexpr std::array theOverlayLayoutNames{"Empty", "Track", "Simple"};

/// The largest 16:9 rectangle in the middle of a window.
[[nodiscard]] wxRect videoAreaOf(wxSize window);

class eOverlayLayout {
public:
    struct eEntry {
        std::unique_ptr<eGauge> gauge;
        wxRect2DDouble place;  ///< in fractions of the video area
    };

    explicit eOverlayLayout(eOverlayKind kind = eOverlayKind::Empty);

    /// In the order of drawing.
    [[nodiscard]] const std::vector<eEntry>& entries() const { return m_entries; }

    /// Also has the gauges repaint their parts that do not move.
    void fitToWindow(wxSize size);

    void drawGauges(wxDC& dc, const eCursorTicks& ticks);

    /// The pixels of the window that the gauges cover.
    [[nodiscard]] wxRegion shape() const;

private:
    template <typename Gauge, typename... Arguments>
    void add(const wxRect2DDouble& place, Arguments&&... arguments);
    void addTrackGauges();
    void addSimpleGauges();

    wxSize m_windowSize;
    std::vector<eEntry> m_entries;
};
