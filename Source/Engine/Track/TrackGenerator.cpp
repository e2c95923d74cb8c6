#include "Engine/Track/TrackGenerator.h"

#include "Engine/Channels/Ticks.h"
#include "Engine/Track/PathSmoothing.h"

namespace {

constexpr int kInitialSectors = 3;
constexpr std::size_t kFewestPoints = 10;
constexpr double kShortestTrack = 50;

/// The share of the lap's time for which there must be positions.
constexpr double kLeastCoverage = 0.75;

/// Anything briefer is a twitch of the wheel, or the smoothed edge of a turn beyond the start line.
constexpr int kShortestTurn = kTicksPerSecond * 7 / 10;

/// Metres within which a lap's end counts as being back at its start.
constexpr double kClosingDistance = 30;

/// Metres of a straight that the start line must cut off for them to be a segment.
constexpr double kShortestStub = 20;

double coverage(ePathSpan path, int startTick, int endTick)
{
    const ePathSpan lap = pathAround(path, startTick, endTick);
    double covered = 0;
    for (std::size_t i = 1; i < lap.size(); ++i) {
        if (!isDropout(lap[i - 1], lap[i]))
            covered += std::min(lap[i].tick, endTick) - std::max(lap[i - 1].tick, startTick);
    }
    return covered / (endTick - startTick);
}

/// Cuts a smoothed path into segments.
class eSegmenter {
public:
    eSegmenter(const std::vector<eSmoothPoint>& points, const eTurnRules& rules) : m_points(points), m_rules(rules)
    {
        m_distances.push_back(0);
        for (std::size_t i = 1; i < points.size(); ++i)
            m_distances.push_back(m_distances.back() + points[i - 1].position.distanceTo(points[i].position));
    }

    [[nodiscard]] double length() const { return m_distances.back(); }

    [[nodiscard]] std::vector<eTrackSegment> segments() const
    {
        return withoutShortStraights(withoutBriefTurns(byLateralG()));
    }

private:
    using Segments = std::vector<eTrackSegment>;

    /// Continues the list up to `lastPoint`, lengthening its last segment when that has the type.
    void extend(Segments& segments, int lastPoint, eSegmentType type) const
    {
        const int reached = segments.empty() ? 0 : segments.back().lastPoint;
        if (lastPoint <= reached)
            return;
        if (segments.empty() || segments.back().type != type)
            segments.push_back({.firstPoint = reached, .type = type});
        segments.back().lastPoint = lastPoint;
        segments.back().length = m_distances[lastPoint] - m_distances[segments.back().firstPoint];
    }

    [[nodiscard]] Segments byLateralG() const
    {
        Segments segments;
        for (int i = 1; i < std::ssize(m_points); ++i) {
            const double lateralG = (m_points[i - 1].lateralG + m_points[i].lateralG) / 2;
            const eSegmentType turn = lateralG > 0 ? eSegmentType::TurnLeft : eSegmentType::TurnRight;
            extend(segments, i, std::abs(lateralG) > m_rules.lateralG ? turn : eSegmentType::Straight);
        }
        return segments;
    }

    [[nodiscard]] Segments withoutBriefTurns(const Segments& segments) const
    {
        Segments result;
        for (const eTrackSegment& segment : segments) {
            const bool brief = m_points[segment.lastPoint].tick - m_points[segment.firstPoint].tick < kShortestTurn;
            extend(result, segment.lastPoint, brief ? eSegmentType::Straight : segment.type);
        }
        return result;
    }

    /// The two pieces of a straight that the start line cuts through are judged together.
    [[nodiscard]] bool isShortStraight(const Segments& segments, std::size_t index) const
    {
        const eTrackSegment& segment = segments[index];
        if (segment.type != eSegmentType::Straight || segments.size() == 1)
            return false;
        const bool atLine = index == 0 || index + 1 == segments.size();
        const bool closed = m_points.front().position.distanceTo(m_points.back().position) < kClosingDistance;
        const eTrackSegment& otherEnd = index == 0 ? segments.back() : segments.front();
        const bool continued =
            atLine && closed && otherEnd.type == eSegmentType::Straight && segment.length >= kShortestStub;
        return segment.length + (continued ? otherEnd.length : 0) < m_rules.minStraight;
    }

    /// Each neighbour takes half, so that two turns to the same side become one.
    [[nodiscard]] Segments withoutShortStraights(const Segments& segments) const
    {
        Segments result;
        for (std::size_t i = 0; i < segments.size(); ++i) {
            const eTrackSegment& segment = segments[i];
            if (!isShortStraight(segments, i))
                extend(result, segment.lastPoint, segment.type);
            else if (i > 0)
                extend(result, i + 1 < segments.size() ? middleOf(segment) : segment.lastPoint, segments[i - 1].type);
        }
        return result;
    }

    [[nodiscard]] int middleOf(const eTrackSegment& segment) const
    {
        const double middle = m_distances[segment.firstPoint] + segment.length / 2;
        const auto first = m_distances.begin();
        return static_cast<int>(std::lower_bound(first + segment.firstPoint, first + segment.lastPoint, middle) -
                                first);
    }

    const std::vector<eSmoothPoint>& m_points;
    eTurnRules m_rules;
    std::vector<double> m_distances;
};

}  // namespace

std::optional<eTrackShape> generateTrack(std::span<const eGpsFix> fixes, int startTick, int endTick,
                                         const eTurnRules& rules)
{
    if (fixes.empty() || endTick <= startTick)
        return std::nullopt;
    const eLocalFrame frame(fixes[fixes.size() / 2].position);
    const ePath path = projectFixes(fixes, frame);
    if (coverage(path, startTick, endTick) < kLeastCoverage)
        return std::nullopt;
    const std::vector<eSmoothPoint> smooth = smoothPath(path, startTick, endTick);
    const eSegmenter segmenter(smooth, rules);
    if (smooth.size() < kFewestPoints || !(segmenter.length() >= kShortestTrack))
        return std::nullopt;

    std::vector<eTrackPoint> points;
    for (const eSmoothPoint& point : smooth) {
        const eGpsPoint position = frame.toGps(point.position);
        points.push_back({static_cast<double>(position.longitude), static_cast<double>(position.latitude)});
    }
    const std::vector<eTrackSegment> segments = segmenter.segments();
    auto shape = eTrackShape::make(std::move(points), segments, {static_cast<int>(segments.size()) - 1});
    if (shape)
        shape->divideIntoSectors(kInitialSectors);
    return shape;
}
