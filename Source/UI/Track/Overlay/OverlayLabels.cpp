#include "UI/Track/Overlay/OverlayLabels.h"

#include "Engine/Analysis/OverlayData.h"
#include "Engine/Analysis/OverlayView.h"
#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Track/Overlay/OverlayLabelBox.h"
#include "UI/Track/Overlay/OverlayLegends.h"
#include "UI/Track/Overlay/OverlayLines.h"
#include "UI/Track/TrackPainting.h"

#include <numbers>

namespace {

constexpr int kPointSize = 10;
constexpr int kLeaderWidth = 2;

/// From the track to a label's centre, in line widths.
constexpr int kUsualDistance = 4;

/// Pixels that a label keeps from the lines and from other labels.
constexpr int kClearance = 2;

/// The colour legend takes a little more than its room when its values are long.
constexpr int kLegendGap = 6;

/// A crowded label tries that many distances, each a step further out.
constexpr int kDistanceCount = 20;
constexpr int kDistanceStep = 10;

/// At each distance it tries these half turns from the track's left: both sides, and then ever more at a slant.
constexpr std::array kAngles{0.0, 1.0, 0.15, -0.15, 0.85, -0.85, 0.3, -0.3, 0.7, -0.7, 0.45, -0.45};

wxRect boxAround(const eOverlayView& view, ePlanePoint anchor, wxSize size)
{
    return {toPoint(view.toScreen(anchor)) - size / 2, size};
}

wxPoint centreOf(const wxRect& box)
{
    return box.GetPosition() + box.GetSize() / 2;
}

/// Some pixels along the line from a box to its place on the track.
std::vector<wxPoint> leaderPixels(const wxRect& box, wxPoint onTrack)
{
    constexpr int kCount = 16;
    std::vector<wxPoint> pixels(kCount);
    for (int index = 0; index < kCount; ++index)
        pixels[index] = onTrack + (centreOf(box) - onTrack) * index / kCount;
    return pixels;
}

bool holdsAny(const wxRect& box, const std::vector<wxPoint>& pixels)
{
    return std::any_of(pixels.begin(), pixels.end(), [&box](wxPoint pixel) { return box.Contains(pixel); });
}

/// Finds places for boxes where they are in view, and neither under a line nor over each other or a legend.
class eFreeRoom {
public:
    eFreeRoom(const eOverlayData& data, const eOverlayView& view, const wxRect& colourLegend)
        : m_view(view), m_lineWidth(trackLineWidth(view.map().zoom)),
          m_area(0, 0,
                 data.colours.isEmpty() ? view.map().width
                                        : std::min(view.map().width - view.legendWidth(),
                                                   colourLegend.IsEmpty() ? view.map().width : colourLegend.x) -
                                              kLegendGap,
                 view.map().height),
          m_taken{lapLegendArea(data.laps)}
    {
        const auto addLinePixel = [this](const std::optional<ePlanePoint>& place) {
            if (place)
                m_linePixels.push_back(toPoint(m_view.toScreen(*place)));
        };
        for (int point = 0; point < data.track.pointCount(); ++point) {
            addLinePixel(data.track.points()[point].position);
            if (data.laps.compared)
                addLinePixel(compareLineAt(data, view, point));
        }
    }

    void take(const wxRect& box, ePlanePoint point)
    {
        if (box.IsEmpty())
            return;
        m_taken.push_back(box);
        for (const wxPoint pixel : leaderPixels(box, toPoint(m_view.toScreen(point))))
            m_linePixels.push_back(pixel);
    }

    /// The usual place on the track's left if that is free, else the nearest free place; none where nothing is free
    /// or the point is out of view.
    [[nodiscard]] wxRect findBeside(ePlanePoint point, ePlanePoint right, wxSize size) const
    {
        const int usual = kUsualDistance * m_lineWidth;
        const wxPoint onTrack = toPoint(m_view.toScreen(point));
        for (int step = 0; m_area.Contains(onTrack) && step < kDistanceCount; ++step) {
            for (const double halfTurns : kAngles) {
                const double angle = halfTurns * std::numbers::pi;
                const ePlanePoint away = right * -std::cos(angle) + ePlanePoint{-right.y, right.x} * std::sin(angle);
                const ePlanePoint anchor = m_view.beside(point, away, usual + step * kDistanceStep);
                const wxRect box = movedIntoView(boxAround(m_view, anchor, size));
                if (isFree(box, leaderPixels(box, onTrack)))
                    return box;
            }
        }
        return {};
    }

private:
    [[nodiscard]] wxRect movedIntoView(wxRect box) const
    {
        box.x = std::max(std::min(box.x, m_area.width - box.width), 0);
        box.y = std::max(std::min(box.y, m_area.height - box.height), 0);
        return box;
    }

    [[nodiscard]] bool isFree(const wxRect& box, const std::vector<wxPoint>& leader) const
    {
        const wxRect padded = wxRect(box).Inflate(kClearance);
        const auto isInTheWay = [&](const wxRect& other) {
            return other.Intersects(padded) || holdsAny(other, leader);
        };
        return std::none_of(m_taken.begin(), m_taken.end(), isInTheWay) &&
               !holdsAny(wxRect(padded).Inflate(m_lineWidth / 2), m_linePixels);
    }

    const eOverlayView& m_view;
    int m_lineWidth;
    wxRect m_area;
    std::vector<wxRect> m_taken;
    std::vector<wxPoint> m_linePixels;
};

const std::optional<ePlanePoint>& middleOf(const eOverlayTrack& track, int segment)
{
    return track.points()[track.segmentMiddle(segment)].position;
}

}  // namespace

void eOverlayLabels::setSegmentCount(int count)
{
    if (count != std::ssize(m_draggedAnchors)) {
        m_draggedAnchors.assign(count, std::nullopt);
        m_boxes.clear();
    }
}

void eOverlayLabels::place(int segment, ePlanePoint anchor)
{
    if (segment < std::ssize(m_draggedAnchors))
        m_draggedAnchors[segment] = anchor;
}

void eOverlayLabels::computeLabelAnchors(const eOverlayData& data, const eOverlayView& view, wxSize boxSize,
                                         const wxRect& colourLegend)
{
    const eOverlayTrack& track = data.track;
    m_boxes.assign(track.pointCount() < eOverlayTrack::kFewestPoints ? 0 : m_draggedAnchors.size(), wxRect());
    eFreeRoom room(data, view, colourLegend);
    for (int segment = 0; segment < std::ssize(m_boxes); ++segment) {
        // A dragged label keeps its own place taken, so that the others stand still while it moves.
        if (const std::optional<ePlanePoint>& middle = middleOf(track, segment)) {
            const ePlanePoint right = track.rightAt(track.segmentMiddle(segment), eOverlayTrack::kFewestPoints);
            m_boxes[segment] = room.findBeside(*middle, right, boxSize);
            room.take(m_boxes[segment], *middle);
        }
        if (const std::optional<ePlanePoint>& anchor = m_draggedAnchors[segment])
            m_boxes[segment] = boxAround(view, *anchor, boxSize);
    }
}

void eOverlayLabels::draw(wxDC& dc, const eOverlayData& data, const eOverlayView& view, const wxRect& colourLegend)
{
    setSegmentCount(static_cast<int>(data.summaries.segments.size()));
    useText(dc, wxFontInfo(kPointSize), kTextColour());
    computeLabelAnchors(data, view, measureLabelBox(dc, data), colourLegend);

    dc.SetPen(wxPen(kTextColour(), kLeaderWidth));
    for (int segment = 0; segment < std::ssize(m_boxes); ++segment) {
        if (m_boxes[segment].IsEmpty())
            continue;
        if (const std::optional<ePlanePoint>& middle = middleOf(data.track, segment))
            dc.DrawLine(centreOf(m_boxes[segment]), toPoint(view.toScreen(*middle)));
    }
    for (int segment = 0; segment < std::ssize(m_boxes); ++segment) {
        if (!m_boxes[segment].IsEmpty())
            drawLabelBox(dc, data, segment, m_boxes[segment]);
    }
}

std::optional<int> eOverlayLabels::labelNear(wxPoint pixel) const
{
    std::optional<int> nearest;
    double least = 0;
    for (int segment = 0; segment < std::ssize(m_boxes); ++segment) {
        const wxRect& box = m_boxes[segment];
        const wxPoint offCentre = pixel - centreOf(box);
        const double distance = std::hypot(offCentre.x, offCentre.y);
        if (!box.IsEmpty() && (nearest ? distance < least : distance <= box.width)) {
            nearest = segment;
            least = distance;
        }
    }
    return nearest;
}
