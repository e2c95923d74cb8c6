// Where another of the overlay's labels may still go: clear of the lines that the picture draws, of the labels placed
// so far and of the leaders that join them to the track.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <wx/gdicmn.h>

/// A line as it is drawn: through the points, that many pixels wide. A leader may cross a mark, as it would a tick.
struct eDrawnLine {
    std::vector<wxPoint> points;
    int width = 1;
    bool isMark = false;
};

class eLabelRoom {
public:
    /// Labels keep within the area, `clearance` pixels away from every line, label and other thing to keep clear of.
    eLabelRoom(const wxRect& area, std::span<const eDrawnLine> lines, std::vector<wxRect> keepClear, int clearance);

    /// Whether the box has room, and its leader from `onTrack` too. A leader is seen from `seen` pixels on, beyond
    /// its own line, and there crosses no label and no other leader; from `leaving` pixels on, where it has left
    /// the lines around its start, it crosses no line either but marks.
    [[nodiscard]] bool isFree(const wxRect& box, wxPoint onTrack, int seen, int leaving) const;

    /// A box, and its leader from `onTrack`, that later ones keep clear of.
    void take(const wxRect& box, wxPoint onTrack, int seen);

    /// Whether a line that is not a mark covers that pixel.
    [[nodiscard]] bool isCovered(wxPoint pixel) const;

private:
    /// The visible part of a leader: from where it leaves the track to the edge of its box.
    struct eLeader {
        wxPoint from;
        wxPoint to;
    };

    [[nodiscard]] bool coversAny(const wxRect& box) const;
    [[nodiscard]] bool crossesLine(const eLeader& leader) const;
    [[nodiscard]] static eLeader leaderTo(const wxRect& box, wxPoint onTrack, int from);

    void cover(wxPoint from, wxPoint to, int width, std::uint8_t kind);
    void sum();

    wxRect m_area;
    int m_clearance;
    std::vector<wxRect> m_taken;
    std::vector<eLeader> m_leaders;

    /// Cells of a few pixels each, marked with the kinds of line that touch them, and the running sums of the
    /// covered ones over both axes, so that a box of any size is asked about in four looks.
    int m_columns = 0;
    int m_rows = 0;
    std::vector<std::uint8_t> m_covered;
    std::vector<std::int32_t> m_sums;
};
