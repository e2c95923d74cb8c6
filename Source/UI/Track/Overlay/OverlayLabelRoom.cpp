#include "UI/Track/Overlay/OverlayLabelRoom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

/// Pixels on a side of a cell. A line covers every cell that it touches, so a box keeps at most this much further
/// from it than it must.
constexpr int kCell = 2;

constexpr std::uint8_t kLine = 1;
constexpr std::uint8_t kMark = 2;

struct eVector {
    double x = 0;
    double y = 0;
};

eVector between(wxPoint from, wxPoint to)
{
    return {static_cast<double>(to.x - from.x), static_cast<double>(to.y - from.y)};
}

double cross(eVector a, eVector b)
{
    return a.x * b.y - a.y * b.x;
}

/// Whether the two lines have a pixel in common, touching ends included.
bool segmentsMeet(wxPoint a, wxPoint b, wxPoint c, wxPoint d)
{
    const double abc = cross(between(a, b), between(a, c));
    const double abd = cross(between(a, b), between(a, d));
    const double cda = cross(between(c, d), between(c, a));
    const double cdb = cross(between(c, d), between(c, b));
    if (((abc > 0 && abd < 0) || (abc < 0 && abd > 0)) && ((cda > 0 && cdb < 0) || (cda < 0 && cdb > 0)))
        return true;
    const auto onSegment = [](wxPoint p, wxPoint q, wxPoint r) {
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    return (abc == 0 && onSegment(a, b, c)) || (abd == 0 && onSegment(a, b, d)) || (cda == 0 && onSegment(c, d, a)) ||
           (cdb == 0 && onSegment(c, d, b));
}

/// The share of the way from `from` to `to` at which the line enters the box, if it meets it at all.
std::optional<double> entryInto(const wxRect& box, wxPoint from, wxPoint to)
{
    // Clipped against each pair of the box's edges in turn.
    double enter = 0;
    double leave = 1;
    const eVector along = between(from, to);
    const std::array<std::array<double, 3>, 2> slabs{
        {{along.x, static_cast<double>(box.x - from.x), static_cast<double>(box.GetRight() - from.x)},
         {along.y, static_cast<double>(box.y - from.y), static_cast<double>(box.GetBottom() - from.y)}}};
    for (const auto& [step, low, high] : slabs) {
        if (step == 0) {
            if (low > 0 || high < 0)
                return std::nullopt;
            continue;
        }
        const double first = std::min(low / step, high / step);
        const double last = std::max(low / step, high / step);
        enter = std::max(enter, first);
        leave = std::min(leave, last);
        if (enter > leave)
            return std::nullopt;
    }
    return enter;
}

}  // namespace

eLabelRoom::eLabelRoom(const wxRect& area, std::span<const eDrawnLine> lines, std::vector<wxRect> keepClear,
                       int clearance)
    : m_area(area), m_clearance(clearance), m_taken(std::move(keepClear)),
      m_columns(std::max(area.GetRight() + 1, 0) / kCell + 1), m_rows(std::max(area.GetBottom() + 1, 0) / kCell + 1),
      m_covered(static_cast<std::size_t>(m_columns) * m_rows)
{
    for (const eDrawnLine& line : lines) {
        for (std::size_t index = 1; index < line.points.size(); ++index)
            cover(line.points[index - 1], line.points[index], line.width, line.isMark ? kMark : kLine);
        if (line.points.size() == 1)
            cover(line.points.front(), line.points.front(), line.width, line.isMark ? kMark : kLine);
    }
    sum();
}

void eLabelRoom::cover(wxPoint from, wxPoint to, int width, std::uint8_t kind)
{
    // The lines of a zoomed track reach far beyond the picture: only the part within it is walked.
    const wxRect grid(0, 0, m_columns * kCell, m_rows * kCell);
    const int half = width / 2 + 1;
    const std::optional<double> enter = entryInto(wxRect(grid).Inflate(half), from, to);
    const std::optional<double> leave = entryInto(wxRect(grid).Inflate(half), to, from);
    if (!enter || !leave)
        return;
    const eVector along = between(from, to);
    const auto at = [&](double share) {
        return wxPoint(from.x + static_cast<int>(std::lround(along.x * share)),
                       from.y + static_cast<int>(std::lround(along.y * share)));
    };
    const wxPoint first = at(*enter);
    const wxPoint last = at(1 - *leave);
    const int steps = std::max(std::abs(last.x - first.x), std::abs(last.y - first.y));
    for (int step = 0; step <= steps; ++step) {
        const int x = first.x + (steps == 0 ? 0 : (last.x - first.x) * step / steps);
        const int y = first.y + (steps == 0 ? 0 : (last.y - first.y) * step / steps);
        const int left = std::max((x - half) / kCell, 0);
        const int right = std::min((x + half) / kCell, m_columns - 1);
        const int top = std::max((y - half) / kCell, 0);
        const int bottom = std::min((y + half) / kCell, m_rows - 1);
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column)
                m_covered[row * m_columns + column] |= kind;
        }
    }
}

void eLabelRoom::sum()
{
    m_sums.assign(static_cast<std::size_t>(m_columns + 1) * (m_rows + 1), 0);
    const int stride = m_columns + 1;
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            m_sums[(row + 1) * stride + column + 1] =
                m_covered[row * m_columns + column] + m_sums[row * stride + column + 1] +
                m_sums[(row + 1) * stride + column] - m_sums[row * stride + column];
        }
    }
}

bool eLabelRoom::isCovered(wxPoint pixel) const
{
    if (pixel.x < 0 || pixel.y < 0 || pixel.x / kCell >= m_columns || pixel.y / kCell >= m_rows)
        return false;
    return (m_covered[pixel.y / kCell * m_columns + pixel.x / kCell] & kLine) != 0;
}

bool eLabelRoom::coversAny(const wxRect& box) const
{
    const int left = std::clamp(box.x / kCell, 0, m_columns);
    const int right = std::clamp(box.GetRight() / kCell + 1, 0, m_columns);
    const int top = std::clamp(box.y / kCell, 0, m_rows);
    const int bottom = std::clamp(box.GetBottom() / kCell + 1, 0, m_rows);
    if (left >= right || top >= bottom)
        return false;
    const int stride = m_columns + 1;
    return m_sums[bottom * stride + right] - m_sums[top * stride + right] - m_sums[bottom * stride + left] +
               m_sums[top * stride + left] >
           0;
}

eLabelRoom::eLeader eLabelRoom::leaderTo(const wxRect& box, wxPoint onTrack, int from)
{
    const wxPoint centre = box.GetPosition() + box.GetSize() / 2;
    const eVector along = between(onTrack, centre);
    const double length = std::hypot(along.x, along.y);
    const double entry = entryInto(box, onTrack, centre).value_or(0) * length;
    if (entry <= from)
        return {onTrack, onTrack};
    const auto at = [&](double pixels) {
        return wxPoint(onTrack.x + static_cast<int>(std::lround(along.x * pixels / length)),
                       onTrack.y + static_cast<int>(std::lround(along.y * pixels / length)));
    };
    return {at(from), at(entry)};
}

bool eLabelRoom::crossesLine(const eLeader& leader) const
{
    const int steps = std::max(std::abs(leader.to.x - leader.from.x), std::abs(leader.to.y - leader.from.y));
    for (int step = 0; step <= steps && steps > 0; ++step) {
        const wxPoint pixel(leader.from.x + (leader.to.x - leader.from.x) * step / steps,
                            leader.from.y + (leader.to.y - leader.from.y) * step / steps);
        if (isCovered(pixel))
            return true;
    }
    return false;
}

bool eLabelRoom::isFree(const wxRect& box, wxPoint onTrack, int seen, int leaving) const
{
    if (!m_area.Contains(box))
        return false;
    const wxRect padded = wxRect(box).Inflate(m_clearance);
    if (coversAny(padded) || padded.Contains(onTrack))
        return false;
    if (const eLeader away = leaderTo(box, onTrack, leaving); away.from != away.to && crossesLine(away))
        return false;
    const eLeader leader = leaderTo(box, onTrack, seen);
    const bool hasLeader = leader.from != leader.to;
    for (const wxRect& other : m_taken) {
        if (other.Intersects(padded) ||
            (hasLeader && entryInto(wxRect(other).Inflate(m_clearance), leader.from, leader.to)))
            return false;
    }
    return std::none_of(m_leaders.begin(), m_leaders.end(), [&](const eLeader& other) {
        return entryInto(padded, other.from, other.to) ||
               (hasLeader && segmentsMeet(leader.from, leader.to, other.from, other.to));
    });
}

void eLabelRoom::take(const wxRect& box, wxPoint onTrack, int seen)
{
    m_taken.push_back(box);
    if (const eLeader leader = leaderTo(box, onTrack, seen); leader.from != leader.to)
        m_leaders.push_back(leader);
}
