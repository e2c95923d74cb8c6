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
        wxRect2DDouble place;    ///< in fractions of the video area
        wxPoint2DDouble anchor;  ///< the point of the area that the gauge grows away from
        bool grows = true;       ///< false for a gauge that writes nothing, whose size the text does not concern
        bool shown = true;       ///< false for a gauge that the picture has no room for; its box is empty
    };

    explicit eOverlayLayout(eOverlayKind kind = eOverlayKind::Empty);

    /// In the order of drawing.
    [[nodiscard]] const std::vector<eEntry>& entries() const { return m_entries; }

    /// Also has the gauges repaint their parts that do not move. In a small picture, or with large text, the gauges
    /// grow away from their anchors as far as their texts need to be legible, while they keep clear of each other
    /// and inside the window. Where the picture has no room for that, the gauges that write take their least sizes,
    /// side by side in rows anywhere in the window, the bands around the picture included, and those that find no
    /// room, the last in order first, are left out whole. Nothing is written smaller than the smallest size of the
    /// text scale while the window holds any gauge at that size.
    void fitToWindow(wxSize size);

    /// How many times the size that the fractions give the gauges have; 1 unless the picture is small.
    [[nodiscard]] double growth() const { return m_growth; }
    /// The share of their point sizes that the gauges write at; 1 unless the window has no room for any gauge at the
    /// smallest size of the text scale.
    [[nodiscard]] double pointScale() const { return m_pointScale; }

    /// Covers the window: black where no gauge is. A layout fitted before laps were compared, or before they no
    /// longer were, fits itself again first. What does not move is copied from a picture that is painted again
    /// only when it would look different, so the picture is the same as each gauge's own `draw` in turn would give.
    void drawGauges(wxDC& dc, const eCursorTicks& ticks);

    /// The pixels of the window that the gauges cover.
    [[nodiscard]] wxRegion shape() const;

private:
    template <typename Gauge, typename... Arguments>
    void add(const wxRect2DDouble& place, wxPoint2DDouble anchor, Arguments&&... arguments);
    void placeGauges(const wxRect& area, double growth);
    [[nodiscard]] bool gaugesKeepClear(const std::vector<std::pair<std::size_t, std::size_t>>& apart) const;
    /// The growth at which every gauge has its least size for writing at that smallest size.
    [[nodiscard]] double growthFor(int smallestPoints) const;
    /// Places the gauges that write and are listed at their least sizes for that point size, and leaves out the
    /// others that write: in columns of the gauges that share a column in the fractions, split where the room, or
    /// what the rows below leave of it, is too low for one, side by side from the room's bottom left and in rows
    /// upwards. False where they do not fit.
    /// An empty list fits.
    [[nodiscard]] bool packGauges(const wxRect& room, int smallestPoints, const std::vector<std::size_t>& listed);
    /// The gauges that write nothing, at the size the fractions give them, or smaller towards their anchors as far
    /// as they need to keep clear of the others; left out where even a small one would not.
    void placeSilentGauges(const wxRect& area);
    [[nodiscard]] bool keepsClear(std::size_t index) const;
    void leaveOut(std::size_t index);
    void setPointScale(double scale);
    /// The smallest size as it is written at a text scale of 1, in points of the present scale.
    [[nodiscard]] static int smallestPointsAtTextScaleOne();
    void addTrackGauges();
    void addSimpleGauges();

    wxSize m_windowSize;
    std::vector<eEntry> m_entries;
    double m_growth = 1;
    double m_pointScale = 1;
    bool m_fittedComparing = false;       ///< two laps' values need more room than one's
    std::vector<wxSize> m_fractionSizes;  ///< of the gauges, at a growth of 1
    wxBitmap m_still;                     ///< the gauges' still parts, over the whole window
    wxString m_stillKey;
};
