#include "UI/Track/Overlay/OverlayLabels.h"

#include "Engine/Analysis/OverlayData.h"
#include "Engine/Analysis/OverlayView.h"
#include "UI/Graph/Paint/PaintTools.h"
#include "UI/Track/Overlay/OverlayLabelBox.h"
#include "UI/Track/Overlay/OverlayLegends.h"
#include "UI/Track/Overlay/OverlayLines.h"
#include "UI/Track/TrackPainting.h"

#include <limits>
#include <numbers>
#include <span>

namespace {

constexpr int kPointSize = 10;
constexpr int kLeaderWidth = 2;

/// Pixels that a label keeps from the lines and from other labels.
constexpr int kClearance = 2;

/// The colour legend takes a little more than its room when its values are long.
constexpr int kLegendGap = 6;

/// Directions from a segment's middle, in quarter turns from straight out of the loop: out first, then ever more
/// slanted along the track, and last into the loop.
constexpr std::array kOutward{0.0, 0.2, -0.2, 0.4, -0.4, 0.6, -0.6, 0.85, -0.85};
constexpr std::array kInward{2.0, 1.8, -1.8, 1.6, -1.6, 1.4, -1.4};

/// How much further than the nearest place a label may stand from its segment, in label heights; further out it
/// would be taken for another's.
constexpr double kReach = 3;

/// What a slant of a quarter turn, and a place inside the loop, cost in label heights of distance.
constexpr double kSlantCost = 0.75;
constexpr double kInsideCost = 1.5;

/// Every label first takes one of its places no dearer than this, before a crowded one looks further.
constexpr double kNearCost = 1;

/// Steps in a label height, of the places tried along each direction, and of the last search around the segment.
constexpr int kStepsInAHeight = 4;
constexpr int kSearchStepsInAHeight = 8;

wxRect boxAround(const eOverlayView& view, ePlanePoint anchor, wxSize size)
{
    return {toPoint(view.toScreen(anchor)) - size / 2, size};
}

wxPoint centreOf(const wxRect& box)
{
    return box.GetPosition() + box.GetSize() / 2;
}

struct eDirection {
    double x = 0;
    double y = 0;

    [[nodiscard]] eDirection turned(double quarterTurns) const
    {
        const double angle = quarterTurns * std::numbers::pi / 2;
        return {x * std::cos(angle) - y * std::sin(angle), x * std::sin(angle) + y * std::cos(angle)};
    }
};

/// Whether the pixel lies inside the closed line, by the number of its pieces that a ray to the right crosses.
bool isInside(std::span<const wxPoint> loop, wxPoint pixel)
{
    bool inside = false;
    for (std::size_t index = 0, before = loop.size() - 1; index < loop.size(); before = index++) {
        const wxPoint a = loop[index];
        const wxPoint b = loop[before];
        if ((a.y > pixel.y) != (b.y > pixel.y) &&
            pixel.x < a.x + static_cast<double>(b.x - a.x) * (pixel.y - a.y) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

/// A place that a label may take, and how much less good than the best it is.
struct eCandidate {
    wxPoint centre;
    double cost = 0;
};

/// Lays out the labels of one picture: each takes the best place that is free of the lines, of the other labels and
/// of their leaders.
class eLabelLayout {
public:
    eLabelLayout(const eOverlayData& data, const eOverlayView& view, wxSize boxSize, const wxRect& colourLegend)
        : m_data(data), m_view(view), m_size(boxSize), m_lineWidth(trackLineWidth(view.map().zoom)),
          m_lines(drawnLines(data, view)),
          m_room(pictureArea(data, view, colourLegend), m_lines, {lapLegendArea(data.laps)}, kClearance)
    {
    }

    /// Empty boxes for the labels that find no place.
    [[nodiscard]] std::vector<wxRect> place()
    {
        const int count = static_cast<int>(m_data.track.segmentStarts().size());
        std::vector<eSegmentPlaces> segments(count);
        for (int segment = 0; segment < count; ++segment)
            segments[segment] = placesOf(segment);

        std::vector<wxRect> boxes(count);
        const auto tryEach = [&](int segment, const std::vector<eCandidate>& candidates, double dearest) {
            const eSegmentPlaces& places = segments[segment];
            for (const eCandidate& candidate : candidates) {
                if (candidate.cost > dearest)
                    break;
                const wxRect box(candidate.centre - m_size / 2, m_size);
                const int seen = m_lineWidth / 2 + 1;
                if (m_room.isFree(box, *places.onTrack, seen, leavingOf(places, candidate.centre))) {
                    m_room.take(box, *places.onTrack, seen);
                    boxes[segment] = box;
                    return;
                }
            }
        };
        // The near places first for every label, so that one does not take another's while a place of its own is
        // free further out; then the further ones; then any free place within reach.
        const double height = m_size.y;
        for (const double dearest : {kNearCost * height, std::numeric_limits<double>::max()}) {
            for (int segment = 0; segment < count; ++segment) {
                if (segments[segment].onTrack && boxes[segment].IsEmpty())
                    tryEach(segment, segments[segment].candidates, dearest);
            }
        }
        for (int segment = 0; segment < count; ++segment) {
            if (segments[segment].onTrack && boxes[segment].IsEmpty())
                tryEach(segment, searchAround(segments[segment]), std::numeric_limits<double>::max());
        }
        return boxes;
    }

private:
    struct eSegmentPlaces {
        std::optional<wxPoint> onTrack;  ///< the middle of the segment, where the leader begins
        eDirection outward;              ///< out of the loop, where that is known
        eDirection right;
        std::vector<eCandidate> candidates;  ///< from the best
    };

    static wxRect pictureArea(const eOverlayData& data, const eOverlayView& view, const wxRect& colourLegend)
    {
        const int width = view.map().width;
        const int free =
            data.colours.isEmpty()
                ? width
                : std::min(width - view.legendWidth(), colourLegend.IsEmpty() ? width : colourLegend.x) - kLegendGap;
        return {0, 0, std::max(free, 0), view.map().height};
    }

    /// How far a box reaches from its centre towards the direction.
    [[nodiscard]] double halfExtent(eDirection direction) const
    {
        return (std::abs(direction.x) * m_size.x + std::abs(direction.y) * m_size.y) / 2;
    }

    /// The pixels from the track at which a leader towards the place has left the lines and the segment marks,
    /// which reach further on the compared lap's side.
    [[nodiscard]] int leavingOf(const eSegmentPlaces& places, wxPoint centre) const
    {
        const wxPoint away = centre - *places.onTrack;
        const bool besideCompared = m_data.laps.compared && away.x * places.right.x + away.y * places.right.y > 0;
        return (besideCompared ? 4 : 2) * m_lineWidth + kClearance + 2;
    }

    [[nodiscard]] eSegmentPlaces placesOf(int segment) const
    {
        const eOverlayTrack& track = m_data.track;
        eSegmentPlaces places;
        const int middle = track.segmentMiddle(segment);
        const std::optional<ePlanePoint>& position = track.points()[middle].position;
        if (!position)
            return places;
        places.onTrack = toPoint(m_view.toScreen(*position));
        const ePixelPoint beside =
            m_view.toScreen(m_view.beside(*position, track.rightAt(middle, eOverlayTrack::kFewestPoints), 100));
        const double length = std::hypot(beside.x - places.onTrack->x, beside.y - places.onTrack->y);
        if (length > 0)
            places.right = {(beside.x - places.onTrack->x) / length, (beside.y - places.onTrack->y) / length};

        // Out of the loop where the track is one; else on its left, where the labels have always been.
        const eDirection left{-places.right.x, -places.right.y};
        places.outward = left;
        const double probe = 2 * m_lineWidth + 2 * kClearance;
        const auto insideAt = [&](eDirection direction) {
            const wxPoint pixel(*places.onTrack + wxPoint(static_cast<int>(std::lround(direction.x * probe)),
                                                          static_cast<int>(std::lround(direction.y * probe))));
            return isInside(m_lines.front().points, pixel);
        };
        if (!m_lines.empty() && m_lines.front().points.size() > 2 && insideAt(left) && !insideAt(places.right))
            places.outward = places.right;

        const double height = m_size.y;
        const double step = std::max(height / kStepsInAHeight, 1.0);
        for (const auto& [turns, inside] :
             {std::pair{std::span<const double>(kOutward), false}, std::pair{std::span<const double>(kInward), true}}) {
            for (const double quarterTurns : turns) {
                const eDirection direction = places.outward.turned(quarterTurns);
                const double nearest = m_lineWidth / 2.0 + kClearance + halfExtent(direction);
                const double slant = std::abs(inside ? 2 - std::abs(quarterTurns) : quarterTurns);
                for (double further = 0; further <= kReach * height; further += step) {
                    const double distance = nearest + further;
                    places.candidates.push_back(
                        {*places.onTrack + wxPoint(static_cast<int>(std::lround(direction.x * distance)),
                                                   static_cast<int>(std::lround(direction.y * distance))),
                         further + (slant * kSlantCost + (inside ? kInsideCost : 0)) * height});
                }
            }
        }
        std::stable_sort(places.candidates.begin(), places.candidates.end(),
                         [](const eCandidate& a, const eCandidate& b) { return a.cost < b.cost; });
        return places;
    }

    /// Every place within reach of the segment's middle, on a fine grid, the nearest first.
    [[nodiscard]] std::vector<eCandidate> searchAround(const eSegmentPlaces& places) const
    {
        const double height = m_size.y;
        const double farthest = m_lineWidth / 2.0 + kClearance + (m_size.x + m_size.y) / 2.0 + kReach * height;
        const int step = std::max(static_cast<int>(height / kSearchStepsInAHeight), 1);
        const int steps = static_cast<int>(farthest / step);
        std::vector<eCandidate> candidates;
        for (int row = -steps; row <= steps; ++row) {
            for (int column = -steps; column <= steps; ++column) {
                const wxPoint offset(column * step, row * step);
                const double distance = std::hypot(offset.x, offset.y);
                const bool inside = offset.x * places.outward.x + offset.y * places.outward.y < 0;
                if (distance <= farthest)
                    candidates.push_back({*places.onTrack + offset, distance + (inside ? kInsideCost * height : 0)});
            }
        }
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const eCandidate& a, const eCandidate& b) { return a.cost < b.cost; });
        return candidates;
    }

    const eOverlayData& m_data;
    const eOverlayView& m_view;
    wxSize m_size;
    int m_lineWidth;
    std::vector<eDrawnLine> m_lines;
    eLabelRoom m_room;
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
    if (data.track.pointCount() < eOverlayTrack::kFewestPoints) {
        m_boxes.clear();
        return;
    }
    // A dragged label keeps its own place taken, so that the others stand still while it moves.
    m_boxes = eLabelLayout(data, view, boxSize, colourLegend).place();
    m_boxes.resize(m_draggedAnchors.size());
    for (int segment = 0; segment < std::ssize(m_boxes); ++segment) {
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
