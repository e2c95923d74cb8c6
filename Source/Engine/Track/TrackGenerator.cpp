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

/// The share by which another lap's length may differ for it to have gone the same way, and the metres by which it
/// may lie beside the lap at any point for it to count there.
constexpr double kSameLength = 0.01;
constexpr double kSameLine = 3;

double coverage(ePathSpan path, int startTick, int endTick);

std::vector<double> lengthsAlong(const std::vector<eSmoothPoint>& points)
{
    std::vector<double> lengths = {0};
    for (std::size_t i = 1; i < points.size(); ++i)
        lengths.push_back(lengths.back() + points[i - 1].position.distanceTo(points[i].position));
    return lengths;
}

/// The laps that went the same way as the one between the ticks: about as long, by the receiver's strides.
std::vector<eTickRange> sameLaps(ePathSpan path, int startTick, int endTick, std::span<const eTickRange> otherLaps)
{
    const auto strides = [&](const eTickRange& lap) {
        const std::vector<double> travelled = travelledDistances(pathAround(path, lap.startTick, lap.endTick));
        return travelled.empty() ? 0.0 : travelled.back();
    };
    const double length = strides({startTick, endTick});
    std::vector<eTickRange> same;
    for (const eTickRange& other : otherLaps) {
        if (other.endTick > other.startTick && coverage(path, other.startTick, other.endTick) >= kLeastCoverage &&
            std::abs(strides(other) - length) <= kSameLength * length)
            same.push_back(other);
    }
    return same;
}

/// Moves each point of the smoothed lap to the mean of the laps at the same share of their length. Smoothed for the
/// average, they cut the corners less than the lap, whose lateral acceleration stays as steady as it was.
void averageLaps(std::vector<eSmoothPoint>& lap, ePathSpan path, std::span<const eTickRange> laps)
{
    const std::vector<double> along = lengthsAlong(lap);
    std::vector<ePlanePoint> sums(lap.size());
    std::vector<int> counts(lap.size(), 0);
    for (const eTickRange& other : laps) {
        const std::vector<eSmoothPoint> points =
            smoothPath(path, other.startTick, other.endTick, static_cast<int>(laps.size()));
        if (points.size() < 2)
            continue;
        const std::vector<double> otherAlong = lengthsAlong(points);
        const double scale = otherAlong.back() / along.back();
        if (!(std::abs(scale - 1) <= kSameLength))
            continue;
        std::size_t j = 1;
        for (std::size_t i = 0; i < lap.size(); ++i) {
            const double metres = along[i] * scale;
            while (j + 1 < points.size() && otherAlong[j] < metres)
                ++j;
            const double step = otherAlong[j] - otherAlong[j - 1];
            const double share = step > 0 ? std::clamp((metres - otherAlong[j - 1]) / step, 0.0, 1.0) : 0;
            const ePlanePoint position = points[j - 1].position + (points[j].position - points[j - 1].position) * share;
            if (position.distanceTo(lap[i].position) <= kSameLine) {
                sums[i] = sums[i] + position;
                ++counts[i];
            }
        }
    }
    for (std::size_t i = 0; i < lap.size(); ++i) {
        if (counts[i] > 0)
            lap[i].position = sums[i] * (1.0 / counts[i]);
    }
}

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
                                         const eTurnRules& rules, std::span<const eTickRange> otherLaps)
{
    if (fixes.empty() || endTick <= startTick)
        return std::nullopt;
    const eLocalFrame frame(fixes[fixes.size() / 2].position);
    const ePath path = projectFixes(fixes, frame);
    if (coverage(path, startTick, endTick) < kLeastCoverage)
        return std::nullopt;
    std::vector<eSmoothPoint> smooth = smoothPath(path, startTick, endTick);
    if (std::vector<eTickRange> same = sameLaps(path, startTick, endTick, otherLaps);
        !same.empty() && smooth.size() >= 2) {
        same.push_back({startTick, endTick});
        averageLaps(smooth, path, same);
    }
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
