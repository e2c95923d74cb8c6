#include "Engine/Store/TimeSlip.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Base/Trace.h"
#include "Engine/Channels/Ticks.h"

namespace {

/// The distance that a lap has covered from its start, at any time within it, straight from one tick to the next.
class eLapPath {
public:
    eLapPath(const eDistanceTable& distance, const eLogLap& lap)
        : m_distance(distance), m_start(lap.startTick), m_ticks(std::max(lap.duration(), 0)),
          m_origin(distance[lap.startTick])
    {
    }

    [[nodiscard]] double at(double ticks) const
    {
        const double within = std::clamp(ticks, 0.0, static_cast<double>(m_ticks));
        // The last tick reaches to the lap's end.
        const int whole = std::min(static_cast<int>(within), std::max(m_ticks - 1, 0));
        const double from = covered(whole);
        return from + (within - whole) * (covered(whole + 1) - from);
    }

    [[nodiscard]] double covered(int ticks) const
    {
        return static_cast<double>(m_distance[m_start + ticks] - m_origin);
    }

private:
    const eDistanceTable& m_distance;
    int m_start;
    int m_ticks;
    eMillimetres m_origin;
};

/// For distances that do not fall, the earliest time from `from` on at which the lap has covered each one, or `to`
/// for one that it does not reach by then. Linear in the ticks that it passes over.
class eArrival {
public:
    eArrival(const eLapPath& path, double from, double to) : m_path(path), m_at(from), m_to(to) {}

    [[nodiscard]] double operator()(double distance)
    {
        for (;;) {
            const double here = m_path.at(m_at);
            if (here >= distance)
                return m_at;
            // Up to the next tick the path is straight.
            const double next = std::min(std::floor(m_at) + 1, m_to);
            if (next <= m_at)
                return m_to;
            const double there = m_path.at(next);
            if (there >= distance)
                return m_at + (next - m_at) * (distance - here) / (there - here);
            m_at = next;
        }
    }

private:
    const eLapPath& m_path;
    double m_at;
    double m_to;
};

std::int16_t toSample(double slip)
{
    using Limits = std::numeric_limits<std::int16_t>;
    return static_cast<std::int16_t>(std::clamp<int>(roundToInt(slip), Limits::min(), Limits::max()));
}

}  // namespace

std::vector<eSectionEnd> commonSectionEnds(std::span<const int> baseMilliseconds,
                                           std::span<const int> comparedMilliseconds, const eLogLap& base,
                                           const eLogLap& compared)
{
    std::vector<eSectionEnd> ends;
    if (baseMilliseconds.size() != comparedMilliseconds.size())
        return ends;
    eSectionEnd last;
    for (std::size_t k = 0; k < baseMilliseconds.size(); ++k) {
        const eSectionEnd end = {static_cast<double>(baseMilliseconds[k]) / kMillisecondsPerTick,
                                 static_cast<double>(comparedMilliseconds[k]) / kMillisecondsPerTick};
        if (end.base > last.base && end.compared > last.compared && end.base < base.duration() &&
            end.compared < compared.duration()) {
            ends.push_back(end);
            last = end;
        }
    }
    return ends;
}

void createBuffer(eLogChannelData& data, const eLogLap& base)
{
    data.openBuffer(kFrequency500Hz, base.startTick).appendEach<std::int16_t>(base.duration(), [](int) { return 0; });
}

void compareLapBuffers(eLogChannelData& data, const eLogLap& compared, const eLogLap& base,
                       const eDistanceTable& distance, std::span<const eSectionEnd> sectionEnds)
{
    const eLapPath basePath(distance, base);
    const eLapPath comparedPath(distance, compared);
    debugTrace("lap1: %.3fm, lap2: %.3fm\n", comparedPath.covered(compared.duration()) / 1000.0,
               basePath.covered(base.duration()) / 1000.0);

    std::vector<eSectionEnd> ends(sectionEnds.begin(), sectionEnds.end());
    ends.push_back({static_cast<double>(base.duration()), static_cast<double>(compared.duration())});

    eLogBuffer& buffer = data.openBuffer(kFrequency500Hz, compared.startTick);
    int tick = 0;
    eSectionEnd from;
    for (const eSectionEnd& to : ends) {
        const double span = to.compared - from.compared;
        if (span <= 0)
            break;  // only a lap without ticks has such a stretch
        const double baseStart = basePath.at(from.base);
        const double baseLength = basePath.at(to.base) - baseStart;
        const double comparedStart = comparedPath.at(from.compared);
        // How far the compared lap has come into the stretch; it never falls, so that a wheel turning backwards
        // cannot turn the base lap's clock back.
        const auto reachAt = [&](double reach, double ticks) {
            return std::max(reach, comparedPath.at(ticks) - comparedStart);
        };
        double comparedLength = 0;
        for (int at = tick + 1; at < to.compared; ++at)
            comparedLength = reachAt(comparedLength, at);
        comparedLength = reachAt(comparedLength, to.compared);

        // Two laps never measure quite the same distance over a stretch: the compared lap's share of its own is
        // set against the time that the base lap took to cover the same share of its own. Where either did not
        // move, the stretch's time is shared out evenly.
        const bool bothMoved = baseLength > 0 && comparedLength > 0;
        eArrival arrival(basePath, from.base, to.base);
        const auto lagAt = [&](double ticks, double reach) {
            if (!bothMoved)
                return ticks - (from.base + (to.base - from.base) * (ticks - from.compared) / span);
            return ticks - arrival(baseStart + reach / comparedLength * baseLength);
        };
        double reach = 0;
        for (; tick < compared.duration() && tick + 1 <= to.compared; ++tick) {
            const double end = tick + 1;
            reach = reachAt(reach, end);
            // A base lap that stood still at the line reached its distance before its end: the time it stood there
            // comes off at the compared lap's last tick.
            const double slip = end == compared.duration() ? compared.duration() - base.duration() : lagAt(end, reach);
            buffer.append(toSample(slip));
        }
        from = to;
    }
}
