#include "Engine/Track/TrackGenerator.h"

#include "Engine/Base/Saturate.h"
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

/// The last step of a lap may be extended to this many times its length to reach the lap's start.
constexpr double kLongestExtension = 3;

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

/// The metres that the receiver's strides cover over a lap, and those of them that join the two fixes of a dropout,
/// each by the share of its time within the lap.
struct eStrides {
    double metres = 0;
    double acrossDropouts = 0;
};

eStrides stridesOf(ePathSpan path, const eTickRange& lap)
{
    const ePathSpan around = pathAround(path, lap.startTick, lap.endTick);
    const std::vector<double> travelled = travelledDistances(around);
    eStrides strides;
    for (std::size_t i = 1; i < around.size(); ++i) {
        const double stride = travelled[i] - travelled[i - 1];
        if (!isDropout(around[i - 1], around[i])) {
            strides.metres += stride;
            continue;
        }
        const int within = std::min(around[i].tick, lap.endTick) - std::max(around[i - 1].tick, lap.startTick);
        const double share = std::max(within, 0) / static_cast<double>(around[i].tick - around[i - 1].tick);
        strides.metres += share * stride;
        strides.acrossDropouts += share * stride;
    }
    return strides;
}

/// A chord across a dropout is shorter than the road by at most this share of the road (a third for a half circle).
constexpr double kChordShortening = 0.4;

/// The laps that went the same way as the one between the ticks: about as long, by the receiver's strides. A lap
/// with dropouts may be longer than its strides by what their chords cut off.
std::vector<eTickRange> sameLaps(ePathSpan path, int startTick, int endTick, std::span<const eTickRange> otherLaps)
{
    const auto longest = [](const eStrides& strides) {
        return strides.metres + strides.acrossDropouts * kChordShortening / (1 - kChordShortening);
    };
    const eStrides lap = stridesOf(path, {startTick, endTick});
    std::vector<eTickRange> same;
    for (const eTickRange& other : otherLaps) {
        if (!(other.endTick > other.startTick && coverage(path, other.startTick, other.endTick) >= kLeastCoverage))
            continue;
        const eStrides strides = stridesOf(path, other);
        if (longest(strides) >= (1 - kSameLength) * lap.metres && strides.metres <= (1 + kSameLength) * longest(lap))
            same.push_back(other);
    }
    return same;
}

/// The ticks between the two fixes of each dropout around the lap.
std::vector<eTickRange> dropoutsOf(ePathSpan path, const eTickRange& lap)
{
    const ePathSpan around = pathAround(path, lap.startTick, lap.endTick);
    std::vector<eTickRange> dropouts;
    for (std::size_t i = 1; i < around.size(); ++i) {
        if (isDropout(around[i - 1], around[i]))
            dropouts.push_back({around[i - 1].tick, around[i].tick});
    }
    return dropouts;
}

/// Seconds at the edges of a dropout over which a smoothed path has fixes on one side only, and strays.
constexpr int kGapEdge = kTicksPerSecond;

/// Seconds of driving before or after a lap alone that are worth averaging in.
constexpr int kShortestLead = 2 * kTicksPerSecond;

/// Metres beyond the share of the lap within which a stretch between dropouts is sought along it.
constexpr double kStretchSearch = 50;

/// For each point of a pass with dropouts, the metres along the gap-free lap `base` at which it lies; none in a
/// dropout and near its edges. Each stretch between dropouts is laid where its middle lies beside the gap-free lap,
/// since the chords make the shares of the lap's length wrong beyond them. It is sought near the same share of the
/// lap, or `shift` metres farther along than along the pass.
std::vector<std::optional<double>> placeStretches(const std::vector<eSmoothPoint>& base,
                                                  const std::vector<double>& along,
                                                  const std::vector<eSmoothPoint>& points,
                                                  const std::vector<eTickRange>& dropouts,
                                                  std::optional<double> shift = std::nullopt)
{
    const auto isKept = [&](const eSmoothPoint& point) {
        return std::none_of(dropouts.begin(), dropouts.end(), [&](const eTickRange& dropout) {
            return point.tick > dropout.startTick - kGapEdge && point.tick < dropout.endTick + kGapEdge;
        });
    };
    const std::vector<double> otherAlong = lengthsAlong(points);
    std::vector<std::optional<double>> placed(points.size());
    std::size_t first = 0;
    while (first < points.size()) {
        if (!isKept(points[first])) {
            ++first;
            continue;
        }
        std::size_t end = first + 1;
        while (end < points.size() && isKept(points[end]))
            ++end;
        std::size_t middle = first;
        while (middle + 1 < end && otherAlong[middle] < (otherAlong[first] + otherAlong[end - 1]) / 2)
            ++middle;
        const double expected =
            shift ? otherAlong[middle] + *shift : otherAlong[middle] / otherAlong.back() * along.back();
        const double reach = kStretchSearch + kSameLength * along.back();
        std::optional<double> at;
        double nearest = kSameLine;
        for (std::size_t j = 1; j < base.size(); ++j) {
            if (along[j] < expected - reach || along[j - 1] > expected + reach)
                continue;
            const ePlanePoint start = base[j - 1].position;
            const ePlanePoint step = base[j].position - start;
            const double length = along[j] - along[j - 1];
            const double share =
                length > 0 ? std::clamp((points[middle].position - start).dot(step) / (length * length), 0.0, 1.0) : 0;
            if (const double distance = points[middle].position.distanceTo(start + step * share); distance < nearest) {
                nearest = distance;
                at = along[j - 1] + share * length;
            }
        }
        for (std::size_t i = first; at && i < end; ++i)
            placed[i] = *at + otherAlong[i] - otherAlong[middle];
        first = end;
    }
    return placed;
}

/// The driving before a lap and after it, which covers its end and its start again.
struct eLeadPasses {
    std::optional<eTickRange> before;
    std::optional<eTickRange> after;
};

/// Where the lap's fixes are lost over the line at its start or its end, takes that stretch from another lap that
/// has its fixes there, retimed to the lap's own ticks.
void fillDropoutsAtLine(std::vector<eSmoothPoint>& lap, ePathSpan path, const eTickRange& range,
                        std::span<const eTickRange> others)
{
    if (lap.size() < 2)
        return;
    for (const eTickRange& dropout : dropoutsOf(path, range)) {
        const bool atStart = dropout.startTick <= range.startTick;
        const bool atEnd = dropout.endTick >= range.endTick;
        if (atStart == atEnd)
            continue;
        // The lap's own points from where its fixes are sound again, and the ticks of the stretch they leave.
        const int sound = atStart ? dropout.endTick + kGapEdge : dropout.startTick - kGapEdge;
        const auto boundary = std::partition_point(lap.begin(), lap.end(), [&](const eSmoothPoint& point) {
            return atStart ? point.tick < sound : point.tick <= sound;
        });
        if (atStart ? boundary == lap.end() : boundary == lap.begin())
            continue;
        const eSmoothPoint& anchor = atStart ? *boundary : *std::prev(boundary);
        const int stretch = atStart ? anchor.tick - range.startTick : range.endTick - anchor.tick;
        for (const eTickRange& other : others) {
            // The other lap must have its fixes over the same stretch, and a margin beyond.
            const eTickRange needed = atStart ? eTickRange{other.startTick, other.startTick + stretch + kGapEdge}
                                              : eTickRange{other.endTick - stretch - kGapEdge, other.endTick};
            const std::vector<eTickRange> lost = dropoutsOf(path, other);
            if (std::any_of(lost.begin(), lost.end(), [&](const eTickRange& gap) {
                    return gap.startTick < needed.endTick && gap.endTick > needed.startTick;
                }))
                continue;
            const std::vector<eSmoothPoint> points = smoothPath(path, other.startTick, other.endTick);
            std::optional<std::size_t> join;
            double nearest = kSameLine;
            for (std::size_t j = 0; j < points.size(); ++j) {
                const bool within = atStart ? points[j].tick <= needed.endTick : points[j].tick >= needed.startTick;
                if (const double distance = points[j].position.distanceTo(anchor.position);
                    within && distance < nearest) {
                    nearest = distance;
                    join = j;
                }
            }
            if (!join || (atStart ? *join == 0 : *join + 1 == points.size()))
                continue;
            // The other lap's points up to the join, or after it, over the ticks of the stretch.
            const auto from = atStart ? points.begin() : points.begin() + static_cast<std::ptrdiff_t>(*join) + 1;
            const auto to = atStart ? points.begin() + static_cast<std::ptrdiff_t>(*join) : points.end();
            const int firstTick = atStart ? points.front().tick : points[*join].tick;
            const int lastTick = atStart ? points[*join].tick : points.back().tick;
            const int newFirst = atStart ? range.startTick : anchor.tick;
            const double rate = lastTick > firstTick ? static_cast<double>(stretch) / (lastTick - firstTick) : 0;
            std::vector<eSmoothPoint> filled;
            for (auto point = from; point != to; ++point)
                filled.push_back(
                    {newFirst + roundToInt((point->tick - firstTick) * rate), point->position, point->lateralG});
            if (atStart) {
                lap.erase(lap.begin(), boundary);
                lap.insert(lap.begin(), filled.begin(), filled.end());
            } else {
                lap.erase(boundary, lap.end());
                lap.insert(lap.end(), filled.begin(), filled.end());
            }
            break;
        }
    }
}

/// Moves each point of the smoothed lap to the mean of the laps at the same share of their length. Smoothed for the
/// average, they cut the corners less than the lap, whose lateral acceleration stays as steady as it was. The driving
/// before and after the lap counts where it goes the same way.
void averageLaps(std::vector<eSmoothPoint>& lap, ePathSpan path, std::span<const eTickRange> laps,
                 const eLeadPasses& leads = {})
{
    const std::vector<double> along = lengthsAlong(lap);
    std::vector<ePlanePoint> sums(lap.size());
    std::vector<int> counts(lap.size(), 0);
    const auto addPlaced = [&](const std::vector<eSmoothPoint>& points,
                               const std::vector<std::optional<double>>& placed) {
        std::size_t j = 0;
        for (std::size_t i = 0; i < lap.size(); ++i) {
            while (j + 1 < points.size() && !(placed[j] && placed[j + 1] && *placed[j + 1] >= along[i]))
                ++j;
            if (j + 1 >= points.size() || !placed[j] || !placed[j + 1] || *placed[j] > along[i])
                continue;
            const double step = *placed[j + 1] - *placed[j];
            const double share = step > 0 ? (along[i] - *placed[j]) / step : 0;
            const ePlanePoint position = points[j].position + (points[j + 1].position - points[j].position) * share;
            if (position.distanceTo(lap[i].position) <= kSameLine) {
                sums[i] = sums[i] + position;
                ++counts[i];
            }
        }
    };
    for (const eTickRange& other : laps) {
        const std::vector<eSmoothPoint> points =
            smoothPath(path, other.startTick, other.endTick, static_cast<int>(laps.size()));
        if (points.size() < 2)
            continue;
        const std::vector<double> otherAlong = lengthsAlong(points);
        if (const std::vector<eTickRange> dropouts = dropoutsOf(path, other); !dropouts.empty()) {
            // Only the stretches that have fixes count, each where it lies beside the lap.
            addPlaced(points, placeStretches(lap, along, points, dropouts));
            continue;
        }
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
    for (const auto& [range, before] : {std::pair{leads.before, true}, {leads.after, false}}) {
        if (!range)
            continue;
        const std::vector<eSmoothPoint> points = smoothPath(path, range->startTick, range->endTick);
        if (points.size() < 2)
            continue;
        // Driving before the lap ends where the lap starts, and so lies before the lap's end.
        const double shift = before ? along.back() - lengthsAlong(points).back() : 0;
        addPlaced(points, placeStretches(lap, along, points, dropoutsOf(path, *range), shift));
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

/// Ends a lap that comes back to its start where it passes the start again. Its start and end come from two
/// crossings of the line, each a little off along the road, and the track's length should be that of the loop.
void closeLoop(std::vector<eSmoothPoint>& lap)
{
    if (lap.size() < kFewestPoints || lap.front().position.distanceTo(lap.back().position) >= kClosingDistance)
        return;
    const ePlanePoint start = lap.front().position;
    // The foot of the start on the last steps, the last one extended beyond the end.
    std::optional<std::pair<std::size_t, double>> best;
    double nearest = kClosingDistance;
    for (std::size_t i = lap.size() - 1; i > 0 && lap[i].position.distanceTo(start) < kClosingDistance; --i) {
        const ePlanePoint from = lap[i - 1].position;
        const ePlanePoint step = lap[i].position - from;
        const double squared = step.dot(step);
        if (!(squared > 0))
            continue;
        const double share =
            std::min((start - from).dot(step) / squared, i + 1 == lap.size() ? kLongestExtension : 1.0);
        if (share < 0)
            continue;
        if (const double distance = start.distanceTo(from + step * share); distance < nearest) {
            nearest = distance;
            best = {i, share};
        }
    }
    if (!best)
        return;
    const auto [i, share] = *best;
    eSmoothPoint end = lap[i];
    end.position = lap[i - 1].position + (lap[i].position - lap[i - 1].position) * share;
    end.tick = lap[i - 1].tick + roundToInt(share * (lap[i].tick - lap[i - 1].tick));
    lap.resize(i);
    lap.push_back(end);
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
    std::vector<eTickRange> same = sameLaps(path, startTick, endTick, otherLaps);
    if (!dropoutsOf(path, {startTick, endTick}).empty()) {
        // Across a dropout the lap is a chord: the track follows a lap of the same road that has its fixes there.
        const auto whole = std::find_if(same.begin(), same.end(),
                                        [&](const eTickRange& other) { return dropoutsOf(path, other).empty(); });
        if (whole != same.end()) {
            std::swap(startTick, whole->startTick);
            std::swap(endTick, whole->endTick);
            smooth = smoothPath(path, startTick, endTick);
        } else {
            fillDropoutsAtLine(smooth, path, {startTick, endTick}, same);
        }
    }
    if (!same.empty() && smooth.size() >= 2) {
        same.push_back({startTick, endTick});
        averageLaps(smooth, path, same);
    } else if (smooth.size() >= 2) {
        // A lap alone: the driving up to it and after it passes over its end and its start once more.
        const int reach = (endTick - startTick) / 2;
        eLeadPasses leads;
        if (startTick - path.front().tick >= kShortestLead)
            leads.before = eTickRange{std::max(path.front().tick, startTick - reach), startTick};
        if (path.back().tick - endTick >= kShortestLead)
            leads.after = eTickRange{endTick, std::min(path.back().tick, endTick + reach)};
        const std::array<eTickRange, 1> alone = {eTickRange{startTick, endTick}};
        averageLaps(smooth, path, alone, leads);
    }
    closeLoop(smooth);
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
