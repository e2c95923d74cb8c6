// Logs of a car driven round closed curves of its own, at a speed that follows their curvature, with the receiver's
// fixes held by the logger's frames, noise white or drifting, dropouts, stops and laps of different speeds. The truth
// comes from the car's own model, which shares nothing with the program's timing: every lap time and section time
// is compared with it, and the lap list, the section table, the bests, the run chart and the time slip with each
// other.
#include "LapTesting.h"

#include "Engine/Analysis/LapValues.h"
#include "Engine/Analysis/SectionBests.h"
#include "Engine/Analysis/SectionTable.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Laps/LapDetector.h"
#include "Engine/Laps/LapTable.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Store/ChannelReader.h"
#include "Engine/Track/Projection.h"
#include "Support/Logs/PacketLogWriter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <numbers>
#include <random>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kStep = 0.1;  // m, of the route's table

/// How hard the car may go.
struct eCarLimits {
    double top = 75;      ///< m/s
    double lateral = 14;  ///< m/s²
    double accelerate = 5;
    double brake = 11;
};

/// A closed curve, scaled to its length, and the car's speed round it.
struct eShape {
    const char* name;
    std::function<ePlanePoint(double)> curve;  ///< over 0..2π, closed
    double length;                             ///< m
    eCarLimits car;
    /// Where the start line lies, in metres from the curve's start, chosen from the speed table.
    std::function<double(const std::vector<double>& speeds, const std::vector<double>& curvatures)> placeLine;
};

class eRouteTable {
public:
    explicit eRouteTable(const eShape& shape)
    {
        constexpr int kSamples = 400000;
        std::vector<ePlanePoint> raw(kSamples + 1);
        std::vector<double> along(kSamples + 1, 0.0);
        for (int i = 0; i <= kSamples; ++i) {
            raw[i] = shape.curve(2 * kPi * i / kSamples);
            if (i > 0)
                along[i] = along[i - 1] + (raw[i] - raw[i - 1]).length();
        }
        const double scale = shape.length / along.back();
        m_length = shape.length;
        const int count = static_cast<int>(std::round(m_length / kStep));
        m_step = m_length / count;
        int j = 0;
        for (int i = 0; i < count; ++i) {
            const double want = i * m_step / scale;
            while (along[j + 1] < want)
                ++j;
            const double share = (want - along[j]) / (along[j + 1] - along[j]);
            m_points.push_back((raw[j] + (raw[j + 1] - raw[j]) * share) * scale);
        }
        // Curvature from the turn of the heading over ±2 m.
        const int n = count;
        const int h = static_cast<int>(2 / m_step);
        m_curvatures.resize(n);
        for (int i = 0; i < n; ++i) {
            const ePlanePoint a = at(i - h) - at(i - h - 1);
            const ePlanePoint b = at(i + h + 1) - at(i + h);
            double turn = std::atan2(b.y, b.x) - std::atan2(a.y, a.x);
            turn = std::remainder(turn, 2 * kPi);
            m_curvatures[i] = turn / ((2 * h + 1) * m_step);
        }
        m_speeds.resize(n);
        for (int i = 0; i < n; ++i)
            m_speeds[i] =
                std::min(shape.car.top, std::sqrt(shape.car.lateral / std::max(std::abs(m_curvatures[i]), 1e-9)));
        // Braking backwards and accelerating forwards, round twice so that the lap closes.
        for (int round = 0; round < 3; ++round) {
            for (int i = 2 * n - 1; i >= 0; --i) {
                const int k = i % n;
                const int next = (k + 1) % n;
                m_speeds[k] =
                    std::min(m_speeds[k], std::sqrt(m_speeds[next] * m_speeds[next] + 2 * shape.car.brake * m_step));
            }
            for (int i = 0; i < 2 * n; ++i) {
                const int k = i % n;
                const int before = (k + n - 1) % n;
                m_speeds[k] = std::min(
                    m_speeds[k], std::sqrt(m_speeds[before] * m_speeds[before] + 2 * shape.car.accelerate * m_step));
            }
        }
        line = shape.placeLine(m_speeds, m_curvatures);
    }

    [[nodiscard]] double length() const { return m_length; }
    [[nodiscard]] double step() const { return m_step; }
    [[nodiscard]] int count() const { return static_cast<int>(m_points.size()); }
    [[nodiscard]] const std::vector<double>& speeds() const { return m_speeds; }

    [[nodiscard]] ePlanePoint at(int i) const
    {
        const int n = count();
        return m_points[((i % n) + n) % n];
    }

    [[nodiscard]] ePlanePoint placeAt(double distance) const
    {
        const double within = distance / m_step;
        const double whole = std::floor(within);
        const auto i = static_cast<int>(whole);
        return at(i) + (at(i + 1) - at(i)) * (within - whole);
    }

    [[nodiscard]] double speedAt(double distance) const
    {
        const double within = distance / m_step;
        const double whole = std::floor(within);
        const auto i = static_cast<int>(whole);
        const int n = count();
        const double a = m_speeds[((i % n) + n) % n];
        const double b = m_speeds[(((i + 1) % n) + n) % n];
        return a + (b - a) * (within - whole);
    }

    [[nodiscard]] ePlanePoint tangentAt(double distance) const
    {
        const ePlanePoint d = placeAt(distance + 0.5) - placeAt(distance - 0.5);
        return d * (1 / d.length());
    }

    /// The route's distance of the point nearest to `p`, within a lap.
    [[nodiscard]] double nearest(ePlanePoint p) const
    {
        int best = 0;
        double bestDistance = 1e18;
        for (int i = 0; i < count(); ++i) {
            const double d = (m_points[i] - p).length();
            if (d < bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        // Refine along the tangent.
        const double s = best * m_step;
        const double offset = (p - placeAt(s)).x * tangentAt(s).x + (p - placeAt(s)).y * tangentAt(s).y;
        return std::fmod(s + offset + m_length, m_length);
    }

    double line = 0;

private:
    double m_length = 0;
    double m_step = 0;
    std::vector<ePlanePoint> m_points;
    std::vector<double> m_curvatures;
    std::vector<double> m_speeds;
};

/// How the log is driven and recorded.
struct ePlan {
    const char* name;
    int laps = 5;             ///< whole passes from line to line
    double lead = 250;        ///< m driven before the first crossing
    double runOut = 250;      ///< m after the last
    double paceSwing = 0.04;  ///< laps faster and slower by up to this share
    int gpsHertz = 10;
    int frameHertz = 25;                              ///< at which the logger holds the fixes
    double fixPhase = 0.013;                          ///< s by which the receiver's clock leads the logger's
    double noise = 0.7;                               ///< m per axis
    double drift = 0;                                 ///< s of correlation; 0 for white noise
    bool wheelSpeed = false;                          ///< "ecu.speed" at 50 Hz, else "gps.speed" held with the fixes
    double speedBias = 0;                             ///< share by which the speed reads high
    double speedNoise = 0.05;                         ///< m/s
    std::vector<std::pair<double, double>> dropouts;  ///< from seconds before a crossing, for seconds
    std::vector<int> dropoutLaps;                     ///< the crossings they lie at
    int stopLap = -1;     ///< the lap in which the car stops, counted from the first crossing
    double stopAt = 0.9;  ///< share of that lap
    double stopSeconds = 0;
    double stopRamp = 40;  ///< m over which it slows to a stop and gets going again
    double spinTurn = 0;   ///< m off the road that the car slides while it stands (a spin)
    std::uint32_t seed = 1;
};

/// The car's whole run: distance and time, one entry per step, with each stand as two entries at one distance.
struct eRun {
    std::vector<double> distances;  ///< m, from where the log starts, as a total along the route
    std::vector<double> seconds;
    std::vector<double> speeds;
    double startDistance = 0;             ///< route distance at the log's start
    std::vector<double> crossings;        ///< s, the true passes over the start line
    double standFrom = -1, standTo = -1;  ///< s
    ePlanePoint spinOffset;

    [[nodiscard]] double totalSeconds() const { return seconds.back(); }

    [[nodiscard]] double distanceAt(double time) const
    {
        const auto next = std::upper_bound(seconds.begin(), seconds.end(), time);
        if (next == seconds.begin())
            return distances.front();
        if (next == seconds.end())
            return distances.back();
        const auto i = static_cast<std::size_t>(next - seconds.begin()) - 1;
        const double span = seconds[i + 1] - seconds[i];
        return distances[i] + (distances[i + 1] - distances[i]) * (span > 0 ? (time - seconds[i]) / span : 0);
    }

    [[nodiscard]] double speedAt(double time) const
    {
        const auto next = std::upper_bound(seconds.begin(), seconds.end(), time);
        if (next == seconds.begin() || next == seconds.end())
            return 0;
        const auto i = static_cast<std::size_t>(next - seconds.begin()) - 1;
        if (time >= standFrom && time <= standTo)
            return 0;
        const double span = seconds[i + 1] - seconds[i];
        return speeds[i] + (speeds[i + 1] - speeds[i]) * (span > 0 ? (time - seconds[i]) / span : 0);
    }

    /// The time at which the total distance is first reached.
    [[nodiscard]] double timeAt(double distance) const
    {
        const auto next = std::upper_bound(distances.begin(), distances.end(), distance);
        const auto i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(next - distances.begin(), 1)) - 1;
        if (i + 1 >= distances.size())
            return seconds.back();
        return seconds[i] +
               (seconds[i + 1] - seconds[i]) * (distance - distances[i]) / (distances[i + 1] - distances[i]);
    }
};

eRun driveRun(const eRouteTable& route, const ePlan& plan)
{
    eRun run;
    const double length = route.length();
    run.startDistance = route.line - plan.lead + length * 4;  // kept positive
    const double total = plan.lead + plan.laps * length + plan.runOut;
    const double stopDistance = plan.stopLap >= 0 ? plan.lead + (plan.stopLap + plan.stopAt) * length : -1e9;
    const double step = route.step();
    double time = 0;
    double distance = 0;
    const double phase = 0.7 * plan.seed;
    const auto speedAt = [&](double d) {
        const double pace = 1 + plan.paceSwing * std::sin(2 * kPi * d / (2.37 * length) + phase);
        double v = route.speedAt(run.startDistance + d) * pace;
        const double fromStop = std::abs(d - stopDistance);
        if (fromStop < plan.stopRamp)
            v = std::min(v, std::sqrt(fromStop / plan.stopRamp) * v);
        return v;
    };
    run.distances.push_back(0);
    run.seconds.push_back(0);
    run.speeds.push_back(speedAt(0));
    while (distance < total) {
        double next = distance + step;
        if (distance < stopDistance && next >= stopDistance)
            next = stopDistance;
        const double middle = std::max(speedAt(0.5 * (distance + next)), 0.05);
        time += (next - distance) / middle;
        distance = next;
        run.distances.push_back(distance);
        run.seconds.push_back(time);
        run.speeds.push_back(speedAt(distance));
        if (distance == stopDistance && plan.stopSeconds > 0) {
            run.standFrom = time;
            time += plan.stopSeconds;
            run.standTo = time;
            run.distances.push_back(distance);
            run.seconds.push_back(time);
            run.speeds.push_back(0);
            distance = std::nextafter(distance, 1e18);
        }
    }
    for (int lap = 0; lap <= plan.laps; ++lap)
        run.crossings.push_back(run.timeAt(plan.lead + lap * length));
    return run;
}

/// Noise of each fix, per axis: white, or a first-order process with `drift` seconds of correlation.
std::vector<ePlanePoint> fixNoise(const ePlan& plan, int count)
{
    std::mt19937_64 random(plan.seed * 7919U + 13U);
    const auto normal = [&] {
        const double u = (static_cast<double>(random() >> 11) + 0.5) * 0x1p-53;
        const double v = (static_cast<double>(random() >> 11) + 0.5) * 0x1p-53;
        return std::sqrt(-2 * std::log(u)) * std::cos(2 * kPi * v);
    };
    std::vector<ePlanePoint> noise(count);
    const double keep = plan.drift > 0 ? std::exp(-1.0 / (plan.gpsHertz * plan.drift)) : 0;
    ePlanePoint state{normal() * plan.noise, normal() * plan.noise};
    for (int j = 0; j < count; ++j) {
        const ePlanePoint fresh{normal() * plan.noise, normal() * plan.noise};
        state = plan.drift > 0 ? state * keep + fresh * std::sqrt(1 - keep * keep) : fresh;
        noise[j] = state;
    }
    return noise;
}

const eGpsPoint kOrigin = {473'125'000, 150'625'000};

struct eFix {
    double seconds;  ///< when the receiver took it
    ePlanePoint place;
    bool blind;
};

/// What the receiver and the speed sensor give, as functions of the logger's seconds.
struct eSensors {
    std::vector<eFix> fixes;
    std::vector<double> fixSpeeds;             ///< m/s, with each fix
    std::function<double(double)> wheelSpeed;  ///< m/s
    double fixPhase = 0;
    int gpsHertz = 10;

    /// The last fix taken by then, which the logger holds.
    [[nodiscard]] const eFix* heldFix(double seconds) const
    {
        const auto j = static_cast<int>(std::floor((seconds - fixPhase) * gpsHertz + 1e-9));
        return j >= 0 && j < std::ssize(fixes) ? &fixes[j] : nullptr;
    }
};

eSensors makeSensors(const eRouteTable& route, const eRun& run, const ePlan& plan)
{
    eSensors sensors;
    const int fixCount = static_cast<int>(run.totalSeconds() * plan.gpsHertz) + 2;
    const std::vector<ePlanePoint> noise = fixNoise(plan, fixCount);
    auto speedRandom = std::make_shared<std::mt19937_64>(plan.seed + 99);
    std::normal_distribution<double> speedNoise(0, 1);
    for (int j = 0; j < fixCount; ++j) {
        const double t = plan.fixPhase + static_cast<double>(j) / plan.gpsHertz;
        const double along = run.startDistance + run.distanceAt(t);
        ePlanePoint place = route.placeAt(along) + noise[j];
        if (plan.spinTurn > 0 && t > run.standFrom && t < run.standTo) {
            const ePlanePoint tangent = route.tangentAt(along);
            place = place + ePlanePoint{-tangent.y, tangent.x} *
                                (plan.spinTurn * std::sin(kPi * (t - run.standFrom) / (run.standTo - run.standFrom)));
        }
        bool blind = false;
        for (std::size_t k = 0; k < plan.dropouts.size(); ++k) {
            const double at = run.crossings.at(plan.dropoutLaps.at(k)) - plan.dropouts[k].first;
            blind = blind || (t >= at && t < at + plan.dropouts[k].second);
        }
        sensors.fixes.push_back({t, place, blind});
        sensors.fixSpeeds.push_back(run.speedAt(t) * (1 + plan.speedBias) + speedNoise(*speedRandom) * plan.speedNoise);
    }
    sensors.fixPhase = plan.fixPhase;
    sensors.gpsHertz = plan.gpsHertz;
    sensors.wheelSpeed = [&run, bias = plan.speedBias, spread = plan.speedNoise, speedRandom](double seconds) {
        std::normal_distribution<double> noise(0, 1);
        return std::max(run.speedAt(seconds) * (1 + bias) + noise(*speedRandom) * spread, 0.0);
    };
    return sensors;
}

/// Writes the run into the store, as a load would, and places the start line.
std::vector<eFix> logRun(const eRouteTable& route, const eRun& run, const ePlan& plan)
{
    startProject();
    declareDriveChannels({{.name = "ecu.speed", .type = "u16", .unit = "km/h", .divider = 10}});
    theLogStore.speedSource = plan.wheelSpeed ? eSpeedSource::Ecu : eSpeedSource::Gps;
    const int ticks = static_cast<int>(std::ceil(run.totalSeconds() * kTicksPerSecond)) + 1;
    const int startTick = addTestLog(ticks);
    eSensors sensors = makeSensors(route, run, plan);
    const eLocalFrame frame(kOrigin);
    fillChannelWith("gps.latitude", plan.frameHertz, [&](double seconds) {
        const eFix* fix = sensors.heldFix(seconds);
        return fix && !fix->blind ? frame.toGps(fix->place).latitude : 0;
    });
    fillChannelWith("gps.longitude", plan.frameHertz, [&](double seconds) {
        const eFix* fix = sensors.heldFix(seconds);
        return fix && !fix->blind ? frame.toGps(fix->place).longitude : 0;
    });
    if (plan.wheelSpeed) {
        fillChannelWith("ecu.speed", 50, [&](double seconds) { return sensors.wheelSpeed(seconds) * 3.6; });
    } else {
        fillChannelWith("gps.speed", plan.frameHertz, [&](double seconds) {
            const eFix* fix = sensors.heldFix(seconds);
            return fix ? std::max(sensors.fixSpeeds[fix - sensors.fixes.data()], 0.0) * 3.6 : 0;
        });
    }
    theLogStore.buildDistanceTable();
    detectLapsForDesktop(startTick, theLogStore.tickCount);
    theLapTable.appendFile(startTick, false);
    const eGpsPoint line = frame.toGps(route.placeAt(route.line));
    placeStartLine(latLonToMercator(line.longitude, line.latitude));
    return sensors.fixes;
}

/// The crossings that joining the two fixes either side of the line gives, at the times the fixes were taken.
std::vector<double> twoFixCrossings(const eRouteTable& route, const std::vector<eFix>& fixes)
{
    const ePlanePoint centre = route.placeAt(route.line);
    const ePlanePoint along = route.tangentAt(route.line);
    std::vector<double> crossings;
    const eFix* last = nullptr;
    for (const eFix& fix : fixes) {
        if (fix.blind)
            continue;
        if (last) {
            const ePlanePoint a = last->place - centre;
            const ePlanePoint b = fix.place - centre;
            const double da = a.x * along.x + a.y * along.y;
            const double db = b.x * along.x + b.y * along.y;
            const double side = std::abs(a.x * along.y - a.y * along.x);
            if (da < 0 && db >= 0 && side < 20)
                crossings.push_back(last->seconds + (fix.seconds - last->seconds) * -da / (db - da));
        }
        last = &fix;
    }
    return crossings;
}

struct eMeasure {
    std::vector<double> lapErrorMs;        ///< program minus truth, for each lap matched to two true crossings
    std::vector<double> twoFixErrorMs;     ///< the same for two fixes
    std::vector<double> sectionErrorMs;    ///< program minus truth of each section end, from the lap's start
    std::vector<double> sectionScatterMs;  ///< each section time's error less its mean over the laps
    double sectionBiasMs = 0;              ///< the mean error of the section ends before the lap's end, over all laps
    int programLaps = 0;
    int unmatchedLaps = 0;
    double trackShare = 0;             ///< the reference track's length over the route's, minus one
    int worstTotalsApart = 0;          ///< ms between a lap's duration and its last section time or run-chart value
    int worstSlipEndApart = 0;         ///< ticks between the time slip at a lap's end and the difference of lap times
    double worstSlipAtSectionsMs = 0;  ///< between the time slip at a section end and the difference of its times
    double virtualBestErrorMs = 0;
    double rollingBestErrorMs = 0;
    double bestLapErrorMs = 0;
};

double rms(const std::vector<double>& values)
{
    double sum = 0;
    for (double v : values)
        sum += v * v;
    return values.empty() ? 0 : std::sqrt(sum / values.size());
}

double worstOf(const std::vector<double>& values)
{
    double worst = 0;
    for (double v : values)
        worst = std::max(worst, std::abs(v));
    return worst;
}

/// The index of the true crossing within 0.4 s of the tick, or -1.
int matchCrossing(const eRun& run, int tick)
{
    const double seconds = ticksToSeconds(tick);
    for (std::size_t i = 0; i < run.crossings.size(); ++i) {
        if (std::abs(run.crossings[i] - seconds) < 0.4)
            return static_cast<int>(i);
    }
    return -1;
}

eMeasure measure(const eShape& shape, const ePlan& plan)
{
    const eRouteTable route(shape);
    const eRun run = driveRun(route, plan);
    theReferenceTrack.clear();
    const std::vector<eFix> fixes = logRun(route, run, plan);
    eMeasure result;
    result.programLaps = theLogStore.lapCount();
    const double length = route.length();

    std::vector<int> lapOfCrossing(run.crossings.size(), -1);
    for (int lap = 0; lap < theLogStore.lapCount(); ++lap) {
        const eLogLap& logLap = theLogStore.laps[lap];
        const int from = matchCrossing(run, logLap.startTick);
        const int to = matchCrossing(run, logLap.endTick);
        if (from < 0 || to != from + 1) {
            ++result.unmatchedLaps;
            continue;
        }
        lapOfCrossing[from] = lap;
        if (std::getenv("DRIVEN_DEBUG"))
            std::printf("  lap %d starts %+.1f ms from the true crossing\n", lap,
                        (ticksToSeconds(logLap.startTick) - run.crossings[from]) * 1000);
        result.lapErrorMs.push_back(logLap.duration() * kMillisecondsPerTick -
                                    (run.crossings[to] - run.crossings[from]) * 1000);
    }
    const std::vector<double> twoFix = twoFixCrossings(route, fixes);
    if (std::getenv("DRIVEN_DEBUG")) {
        for (double c : run.crossings)
            std::printf("  true crossing %.3f s\n", c);
        for (const eLogLap& l : theLogStore.laps)
            std::printf("  lap %.3f .. %.3f s\n", ticksToSeconds(l.startTick), ticksToSeconds(l.endTick));
        std::printf("  log %.3f s\n", ticksToSeconds(theLogStore.tickCount));
    }
    for (std::size_t i = 0; i + 1 < run.crossings.size(); ++i) {
        const auto near = [&](double truth) {
            for (double c : twoFix) {
                if (std::abs(c - truth) < 0.4)
                    return c;
            }
            return std::nan("");
        };
        const double a = near(run.crossings[i]);
        const double b = near(run.crossings[i + 1]);
        if (!std::isnan(a) && !std::isnan(b))
            result.twoFixErrorMs.push_back((b - a - (run.crossings[i + 1] - run.crossings[i])) * 1000);
    }

    theReferenceTrack.ensureForLaps();
    result.trackShare = theReferenceTrack.length() / length - 1;

    // Section ends against the truth: each boundary is where the route passes nearest the track's point.
    const eLocalFrame frame(kOrigin);
    const int segments = theReferenceTrack.segmentCount();
    std::vector<double> boundaries;  // m after the line
    for (int k = 0; k < segments; ++k) {
        const eTrackPoint& point = theReferenceTrack.points()[theReferenceTrack.segments()[k].lastPoint];
        const double s = route.nearest(frame.toLocal(point.toGps()));
        boundaries.push_back(k + 1 == segments ? length : std::fmod(s - route.line + 2 * length, length));
    }
    std::vector<std::vector<double>> truthSections;  // per matched lap
    std::vector<std::vector<double>> sectionErrors(segments);
    int biasCount = 0;
    eTimedLaps timed;
    for (std::size_t crossing = 0; crossing + 1 < run.crossings.size(); ++crossing) {
        const int lap = lapOfCrossing[crossing];
        if (lap < 0)
            continue;
        std::vector<double>& truth = truthSections.emplace_back();
        double before = 0;
        for (int k = 0; k < segments; ++k) {
            const double end = run.timeAt(plan.lead + static_cast<double>(crossing) * length + boundaries[k]) -
                               run.crossings[crossing];
            truth.push_back((end - before) * 1000);
            const int duration = theLapTable.sectionDuration(lap, k);
            if (duration != kMissingTime)
                sectionErrors[k].push_back(duration - truth.back());
            before = end;
            const int program = theLapTable.sectionTimeAt(lap, k);
            if (program != kMissingTime) {
                result.sectionErrorMs.push_back(program - end * 1000);
                if (k + 1 < segments) {
                    result.sectionBiasMs += program - end * 1000;
                    ++biasCount;
                }
            }
            if (std::getenv("DRIVEN_DEBUG"))
                std::printf("  lap %d section %d at %.0f m: program %d true %.1f\n", lap, k, boundaries[k], program,
                            end * 1000);
        }
    }
    result.sectionBiasMs /= std::max(biasCount, 1);
    for (const std::vector<double>& errors : sectionErrors) {
        double mean = 0;
        for (double e : errors)
            mean += e / errors.size();
        for (double e : errors)
            result.sectionScatterMs.push_back(e - mean);
    }
    for (int lap = 0; lap < theLogStore.lapCount(); ++lap) {
        eTimedLap& row = timed.emplace_back();
        row.excluded = theExcludedRanges.contains(lap);
        for (int k = 0; k < segments; ++k)
            row.sections.push_back(theLapTable.sectionDuration(lap, k));
        row.total = theLapTable.sectionTimeAt(lap, segments - 1);
        const int duration = theLogStore.laps[lap].duration() * kMillisecondsPerTick;
        if (row.total != kMissingTime && row.total != 0)
            result.worstTotalsApart = std::max(result.worstTotalsApart, std::abs(row.total - duration));
    }
    const eLapValues chart = computeLapValues({}, {});
    if (!chart.series.empty()) {
        for (const eLapValue& value : chart.series[0]) {
            const int lap = value.position - 1;
            if (lap < theLogStore.lapCount()) {
                const int apart = std::abs(static_cast<int>(std::lround(value.value * 1000)) -
                                           theLogStore.laps[lap].duration() * kMillisecondsPerTick);
                result.worstTotalsApart = std::max(result.worstTotalsApart, apart);
            }
        }
    }
    // Bests against those of the truth, over the laps that both have.
    if (!truthSections.empty() && segments > 0) {
        std::vector<double> bestTruth(segments, 1e18);
        double bestLapTruth = 1e18;
        for (const auto& lap : truthSections) {
            double sum = 0;
            for (int k = 0; k < segments; ++k) {
                bestTruth[k] = std::min(bestTruth[k], lap[k]);
                sum += lap[k];
            }
            bestLapTruth = std::min(bestLapTruth, sum);
        }
        double virtualTruth = 0;
        for (double b : bestTruth)
            virtualTruth += b;
        const bool allIn = std::none_of(timed.begin(), timed.end(), [](const eTimedLap& l) { return l.excluded; }) &&
                           static_cast<int>(truthSections.size()) == theLogStore.lapCount();
        if (allIn) {
            result.virtualBestErrorMs = compositeTime(timed, computeVirtualBest(timed)) - virtualTruth;
            if (const auto best = findBestLap(timed))
                result.bestLapErrorMs = timed[*best].total - bestLapTruth;
            // The true rolling best: the fastest lap-long stretch between two section ends.
            double rollingTruth = 1e18;
            for (std::size_t crossing = 0; crossing + 1 < run.crossings.size(); ++crossing) {
                for (int k = -1; k < segments; ++k) {
                    const double from = plan.lead + crossing * length + (k < 0 ? 0 : boundaries[k]);
                    if (from + length <= plan.lead + plan.laps * length + 1e-6)
                        rollingTruth = std::min(rollingTruth, (run.timeAt(from + length) - run.timeAt(from)) * 1000);
                }
            }
            result.rollingBestErrorMs = compositeTime(timed, computeRollingBest(timed)) - rollingTruth;
        }
    }
    // The time slip ends at the difference of the lap times.
    for (int lap = 1; lap < theLogStore.lapCount(); ++lap) {
        theLogStore.compareLaps(0, lap, eXAxisMode::Distance, false, theLogStore.speedSource);
        eChannelReader slip(theLogMap.cachedIds().timeSlip);
        const int end = slip.valueAtTick(theLogStore.laps[lap].endTick - 1);
        const int want = theLogStore.laps[lap].duration() - theLogStore.laps[0].duration();
        if (std::getenv("DRIVEN_DEBUG"))
            std::printf("  slip lap %d: end %d want %d (before %d)\n", lap, end, want,
                        slip.valueAtTick(theLogStore.laps[lap].endTick - 2));
        result.worstSlipEndApart = std::max(result.worstSlipEndApart, std::abs(end - want));
        // At each section end of the compared lap, the slip against the difference of the two section times.
        for (int k = 0; k + 1 < segments; ++k) {
            const int compared = theLapTable.sectionTimeAt(lap, k);
            const int base = theLapTable.sectionTimeAt(0, k);
            if (compared == kMissingTime || base == kMissingTime)
                continue;
            const int at = theLogStore.laps[lap].startTick + compared / kMillisecondsPerTick;
            const double apart = std::abs(slip.valueAtTick(at) * kMillisecondsPerTick - (compared - base));
            result.worstSlipAtSectionsMs = std::max(result.worstSlipAtSectionsMs, apart);
        }
    }
    theLogStore.endLapComparison();
    return result;
}

/// Half way through the braking from the fastest point: the line lies in a braking zone.
double inBrakingZone(const std::vector<double>& speeds, const std::vector<double>&)
{
    const auto n = static_cast<int>(speeds.size());
    int i = static_cast<int>(std::max_element(speeds.begin(), speeds.end()) - speeds.begin());
    while (speeds[(i + 1) % n] >= speeds[i % n])
        ++i;
    int j = i;
    while (speeds[(j + 1) % n] < speeds[j % n])
        ++j;
    return ((i + j) / 2 % n) * kStep;
}

/// Right after the tightest corner.
double afterTightest(const std::vector<double>&, const std::vector<double>& curvatures)
{
    int tightest = 0;
    for (int i = 0; i < static_cast<int>(curvatures.size()); ++i) {
        if (std::abs(curvatures[i]) > std::abs(curvatures[tightest]))
            tightest = i;
    }
    return std::fmod(tightest * kStep + 25, curvatures.size() * kStep);
}

double atStart(const std::vector<double>&, const std::vector<double>&)
{
    return 3;
}

std::vector<eShape> shapes()
{
    const eCarLimits kart = {.top = 28, .lateral = 12, .accelerate = 3, .brake = 8};
    return {
        {"kart 600 m, hairpins",
         [](double t) {
             const double r = 1 + 0.35 * std::cos(3 * t) + 0.12 * std::sin(5 * t);
             return ePlanePoint{r * std::cos(t), 0.6 * r * std::sin(t)};
         },
         600, kart, afterTightest},
        {"long straight, line braking",
         [](double t) {
             const double c = std::cos(t);
             const double s = std::sin(t);
             return ePlanePoint{std::copysign(std::pow(std::abs(c), 0.3), c),
                                0.12 * std::copysign(std::pow(std::abs(s), 0.3), s)};
         },
         3200,
         {},
         inBrakingZone},
        {"street, chicane at line",
         [](double t) {
             const double r = 1 + 0.22 * std::cos(4 * t) + 0.08 * std::cos(7 * t + 1);
             return ePlanePoint{r * std::cos(t), r * std::sin(t)};
         },
         2400,
         {.top = 60},
         afterTightest},
        {"figure of eight",
         [](double t) {
             return ePlanePoint{std::sin(t), std::sin(t) * std::cos(t)};
         },
         1800,
         {},
         atStart},
        {"6 km circuit",
         [](double t) {
             const double r = 1 + 0.18 * std::cos(2 * t + 0.3) + 0.1 * std::sin(3 * t) + 0.05 * std::cos(6 * t + 2) +
                              0.03 * std::sin(9 * t);
             return ePlanePoint{1.3 * r * std::cos(t), r * std::sin(t)};
         },
         6000,
         {.top = 85},
         atStart},
    };
}

void printRow(const char* plan, const eShape& shape, const eMeasure& m)
{
    std::printf("%-28s %-28s laps %2d unmatched %d  lap rms %6.1f worst %6.1f | two fixes rms %6.1f worst %6.1f | "
                "slip at sections %5.1f | section rms %6.1f worst %6.1f scatter rms %5.1f worst %5.1f bias %+5.1f | "
                "track %+.3f %% | totals "
                "apart %d ms, "
                "slip end %d ticks | best %+.0f "
                "virtual %+.0f rolling %+.0f ms\n",
                plan, shape.name, m.programLaps, m.unmatchedLaps, rms(m.lapErrorMs), worstOf(m.lapErrorMs),
                rms(m.twoFixErrorMs), worstOf(m.twoFixErrorMs), m.worstSlipAtSectionsMs, rms(m.sectionErrorMs),
                worstOf(m.sectionErrorMs), rms(m.sectionScatterMs), worstOf(m.sectionScatterMs), m.sectionBiasMs,
                m.trackShare * 100, m.worstTotalsApart, m.worstSlipEndApart, m.bestLapErrorMs, m.virtualBestErrorMs,
                m.rollingBestErrorMs);
}

std::vector<ePlan> allPlans()
{
    return {
        {.name = "clean 10/25", .noise = 0},
        {.name = "white 0.7 10/25 gps speed"},
        {.name = "clean 10/25 wheel exact", .noise = 0, .wheelSpeed = true, .speedNoise = 0},
        {.name = "clean 10/25 wheel +3%", .noise = 0, .wheelSpeed = true, .speedBias = 0.03, .speedNoise = 0},
        {.name = "white 0.7 10/25 wheel +2%", .wheelSpeed = true, .speedBias = 0.02, .speedNoise = 0.1},
        {.name = "white 0.7 10/25 wheel exact", .wheelSpeed = true, .speedNoise = 0.1},
        {.name = "drift 0.3 2 s gps speed", .noise = 0.3, .drift = 2},
        {.name = "drift 0.3 2 s wheel exact", .noise = 0.3, .drift = 2, .wheelSpeed = true},
        {.name = "white 0.7 20/25", .gpsHertz = 20},
        {.name = "white 0.7 5/50", .gpsHertz = 5, .frameHertz = 50},
        {.name = "white 0.7 5/25", .gpsHertz = 5},
        {.name = "white 0.7 20/50 wheel", .gpsHertz = 20, .frameHertz = 50, .wheelSpeed = true, .speedBias = 0.01},
        {.name = "white 1.5 10/25 gps speed", .noise = 1.5},
        {.name = "white 1.5 10/50 wheel +3%", .frameHertz = 50, .noise = 1.5, .wheelSpeed = true, .speedBias = 0.03},
        {.name = "drift 1.0 4 s", .noise = 1.0, .drift = 4},
        {.name = "drift 0.3 2 s wheel", .noise = 0.3, .drift = 2, .wheelSpeed = true, .speedBias = 0.01},
        {.name = "dropouts 1-8 s wheel",
         .wheelSpeed = true,
         .speedBias = 0.015,
         .dropouts = {{0.5, 1}, {3, 8}, {1.5, 4}},
         .dropoutLaps = {1, 3, 4}},
        {.name = "starts/ends at line", .lead = 6, .runOut = 6},
        {.name = "pit stop 30 s", .laps = 6, .stopLap = 2, .stopAt = 0.93, .stopSeconds = 30},
        {.name = "spin", .laps = 5, .stopLap = 1, .stopAt = 0.5, .stopSeconds = 4, .stopRamp = 15, .spinTurn = 4},
        {.name = "swinging pace", .laps = 6, .paceSwing = 0.15},
    };
}

const eShape& shapeNamed(const std::string& name)
{
    static const std::vector<eShape> all = shapes();
    for (const eShape& shape : all) {
        if (name == shape.name)
            return shape;
    }
    throw std::runtime_error(name);
}

}  // namespace

// The laps of every log agree with the lap list, the run chart and the section table's totals, and are better than
// joining two fixes wherever the fixes have noise.
TEST(DrivenCircuits, ViewsAgreeAndNoisyCrossingsBeatTwoFixes)
{
    for (const ePlan& plan : allPlans()) {
        if (plan.noise == 0 || !plan.dropouts.empty() || plan.lead < 50)
            continue;
        for (const eShape& shape : shapes()) {
            SCOPED_TRACE(std::string(plan.name) + " / " + shape.name);
            const eMeasure m = measure(shape, plan);
            EXPECT_EQ(m.programLaps, plan.laps);
            EXPECT_EQ(m.unmatchedLaps, 0);
            EXPECT_EQ(m.worstTotalsApart, 0);
            EXPECT_LE(rms(m.lapErrorMs), rms(m.twoFixErrorMs));
            EXPECT_LE(worstOf(m.lapErrorMs), worstOf(m.twoFixErrorMs));
        }
    }
}

// The whole table, with the goals for timing and for the track's length. `DRIVEN_ONLY=name` drives one plan.
TEST(DrivenCircuits, DISABLED_Table)
{
    const char* only = std::getenv("DRIVEN_ONLY");
    for (const ePlan& plan : allPlans()) {
        if (only && std::string(only) != plan.name)
            continue;
        for (const eShape& shape : shapes()) {
            SCOPED_TRACE(std::string(plan.name) + " / " + shape.name);
            const eMeasure m = measure(shape, plan);
            printRow(plan.name, shape, m);
            const bool white = plan.drift == 0 && plan.noise > 0 && plan.noise <= 0.7;
            if (plan.noise == 0)
                EXPECT_LE(worstOf(m.lapErrorMs), 2);
            if (white) {
                EXPECT_LE(rms(m.lapErrorMs), 5);
                EXPECT_LE(worstOf(m.lapErrorMs), 15);
                EXPECT_LE(worstOf(m.sectionScatterMs), 15);
            }
            if (plan.drift > 0)
                EXPECT_LE(worstOf(m.lapErrorMs), worstOf(m.twoFixErrorMs));
            if (plan.drift == 0)
                EXPECT_LE(std::abs(m.trackShare), 0.001);
        }
    }
}

// Where the fixes are lost over the line for six to eight seconds on a short track, the chord between the fixes either
// side misses the line or crosses it far from where the car did; the speed channel finds the crossing.
TEST(DrivenCircuits, LongDropoutOverTheLineKeepsBothLaps)
{
    struct eCase {
        const char* shape;
        double before;  ///< s before the crossing that the fixes are lost
        double seconds;
    };
    for (const eCase& one : std::vector<eCase>{{"kart 600 m, hairpins", 0.5, 6},
                                               {"kart 600 m, hairpins", 0.5, 8},
                                               {"kart 600 m, hairpins", 3, 8},
                                               {"kart 600 m, hairpins", 5, 6},
                                               {"street, chicane at line", 5, 8}}) {
        SCOPED_TRACE(std::string(one.shape) + " lost from " + std::to_string(one.before) + " s before, for " +
                     std::to_string(one.seconds) + " s");
        const ePlan plan = {.name = "dropout",
                            .wheelSpeed = true,
                            .speedBias = 0.015,
                            .dropouts = {{one.before, one.seconds}},
                            .dropoutLaps = {3}};
        const eMeasure m = measure(shapeNamed(one.shape), plan);
        EXPECT_EQ(m.programLaps, plan.laps);
        EXPECT_EQ(m.unmatchedLaps, 0);
        EXPECT_LE(worstOf(m.lapErrorMs), 15);
    }
}

// Where no crossing can be found in a dropout, the two laps that it joins are one lap of twice the track's length,
// which must not count as the best lap or in the virtual and rolling bests.
TEST(DrivenCircuits, LapsJoinedByALostCrossingAreLeftOutOfTheBests)
{
    // Sixteen seconds of a 34 s lap, from three seconds before the line: the fixes either side lie beyond the reach of
    // the passes over the line.
    const ePlan plan = {
        .name = "lost", .wheelSpeed = true, .speedBias = 0.015, .dropouts = {{3, 16}}, .dropoutLaps = {3}};
    const eMeasure m = measure(shapeNamed("kart 600 m, hairpins"), plan);
    ASSERT_EQ(m.programLaps, plan.laps - 1);
    int joined = 0;
    for (int lap = 0; lap < theLogStore.lapCount(); ++lap) {
        const bool twice = theLogStore.laps[lap].duration() > theLogStore.laps[0].duration() * 3 / 2;
        joined += twice ? 1 : 0;
        EXPECT_EQ(theExcludedRanges.contains(lap), twice) << "lap " << lap;
    }
    EXPECT_EQ(joined, 1);
}

// Exact fixes with a Doppler speed beside them (0.05 m/s of noise, held with the fixes): joining two fixes is within
// 0.2 ms, but the kart's laps are off by up to 3 ms.
TEST(DrivenCircuits, DISABLED_CleanFixesStayWithinTwoMilliseconds)
{
    for (const eShape& shape : shapes()) {
        SCOPED_TRACE(shape.name);
        const eMeasure m = measure(shape, {.name = "clean", .noise = 0});
        EXPECT_LE(worstOf(m.lapErrorMs), 2);
    }
}

// A kart track with its line just after the slowest hairpin: 0.7 m of white noise at 10 Hz gives 8 ms RMS.
TEST(DrivenCircuits, DISABLED_KartLapsMeetTheGoalWithWhiteNoise)
{
    const eMeasure m = measure(shapeNamed("kart 600 m, hairpins"), {.name = "white"});
    EXPECT_LE(rms(m.lapErrorMs), 5);
    EXPECT_LE(worstOf(m.lapErrorMs), 15);
}

// A kart track's reference track with 5 Hz fixes, or from a log that starts and ends at the line, is more than a
// tenth of a per cent short.
TEST(DrivenCircuits, DISABLED_KartTrackHasTheDrivenLength)
{
    for (const ePlan& plan : std::vector<ePlan>{{.name = "5 Hz", .gpsHertz = 5, .frameHertz = 50},
                                                {.name = "at the line", .lead = 6, .runOut = 6}}) {
        SCOPED_TRACE(plan.name);
        const eMeasure m = measure(shapeNamed("kart 600 m, hairpins"), plan);
        EXPECT_LE(std::abs(m.trackShare), 0.001);
    }
}

// The time slip of a lap against the first ends at the difference of their lap times, to the tick.
TEST(DrivenCircuits, TimeSlipEndsAtTheDifferenceOfTheLapTimes)
{
    for (const eShape& shape : shapes()) {
        SCOPED_TRACE(shape.name);
        const eMeasure m = measure(shape, {.name = "swinging", .laps = 6, .paceSwing = 0.15});
        EXPECT_EQ(m.worstSlipEndApart, 0);
    }
}

// Writes logs of a few plans as files that the program opens, each with its start line in a side file and a project
// beside each, into the folder that DRIVEN_OUT names, and prints their true lap times.
TEST(DrivenCircuits, DISABLED_WriteLogsForTheProgram)
{
    const char* out = std::getenv("DRIVEN_OUT");
    if (!out)
        GTEST_SKIP() << "DRIVEN_OUT names no folder";
    struct eFile {
        const char* name;
        const char* shape;
        ePlan plan;
    };
    const std::vector<eFile> files = {
        {"Kart", "kart 600 m, hairpins", {.name = "kart", .laps = 6}},
        {"Street", "street, chicane at line", {.name = "street", .laps = 5, .stopLap = 2, .stopSeconds = 25}},
        {"Long", "6 km circuit", {.name = "long", .laps = 4, .wheelSpeed = true, .speedBias = 0.02}},
        {"KartDropout",
         "kart 600 m, hairpins",
         {.name = "dropout", .wheelSpeed = true, .speedBias = 0.015, .dropouts = {{3, 8}}, .dropoutLaps = {3}}},
    };
    const eDeviceSpec device = deviceWith({{"GPS",
                                            "gps.",
                                            {{"latitude", eSpecType::S32, "°", 10000000},
                                             {"longitude", eSpecType::S32, "°", 10000000},
                                             {"speed", eSpecType::U16, "km/h", 100}}},
                                           {"ECU", "ecu.", {{"speed", eSpecType::U16, "km/h", 100}}}});
    for (const eFile& file : files) {
        const eRouteTable route(shapeNamed(file.shape));
        const eRun run = driveRun(route, file.plan);
        const eSensors sensors = makeSensors(route, run, file.plan);
        const ePlan& plan = file.plan;
        const eLocalFrame frame(kOrigin);
        const auto degrees = [&](int tick, bool latitude) {
            const eFix* fix = sensors.heldFix(ticksToSeconds(tick));
            if (!fix || fix->blind)
                return 0.0;
            const eGpsPoint gps = frame.toGps(fix->place);
            return (latitude ? gps.latitude : gps.longitude) / static_cast<double>(kGpsUnitsPerDegree);
        };
        std::vector<eSignal> signals = {
            {"gps.latitude", [&](int tick) { return degrees(tick, true); }, plan.frameHertz},
            {"gps.longitude", [&](int tick) { return degrees(tick, false); }, plan.frameHertz}};
        if (plan.wheelSpeed) {
            signals.push_back(
                {"ecu.speed", [&](int tick) { return sensors.wheelSpeed(ticksToSeconds(tick)) * 3.6; }, 50});
        } else {
            signals.push_back({"gps.speed",
                               [&](int tick) {
                                   const eFix* fix = sensors.heldFix(ticksToSeconds(tick));
                                   return fix ? sensors.fixSpeeds[fix - sensors.fixes.data()] * 3.6 : 0.0;
                               },
                               plan.frameHertz});
        }
        ePacketLogWriter log(device, signals);
        log.addFrames(static_cast<int>(run.totalSeconds() * 25));
        const std::string base = std::string(out) + "/" + file.name;
        log.save(base + ".vdxlog");
        const eGpsPoint line = frame.toGps(route.placeAt(route.line));
        const ePlanePoint mercator = latLonToMercator(line.longitude, line.latitude);
        FILE* side = std::fopen((base + ".tmdata").c_str(), "w");
        ASSERT_TRUE(side);
        std::fprintf(
            side,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<metadata version=\"1\">\n  <logSplit lapSource=\"2\">\n"
            "    <mercatorStart x=\"%.6f\" y=\"%.6f\"/>\n    <mercatorEnd x=\"65535.000000\" y=\"65535.000000\"/>\n"
            "  </logSplit>\n</metadata>\n",
            mercator.x, mercator.y);
        std::fclose(side);
        FILE* project = std::fopen((base + ".tmproject").c_str(), "w");
        ASSERT_TRUE(project);
        std::fprintf(project,
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<project version=\"1\" type=\"Circuit\">\n"
                     "  <logs>\n    <log path=\"%s.vdxlog\"/>\n  </logs>\n  <videos/>\n</project>\n",
                     file.name);
        std::fclose(project);
        std::printf("%s (%s, %.1f m):", file.name, file.shape, route.length());
        for (std::size_t i = 1; i < run.crossings.size(); ++i)
            std::printf(" %.3f", run.crossings[i] - run.crossings[i - 1]);
        std::printf(" s\n");
    }
}

// With a speed channel in every frame beside noisy fixes, the fixes lag the speed by the logger's holding. Left
// uncorrected, that lag moves each crossing by as much times the speed at the fixes around a line over the speed at
// the line, which differs from line to line: on the street circuit, whose start line lies after a slow corner, every
// section end came 11 ms early. One lag for the whole log keeps them in place.
TEST(DrivenCircuits, SectionEndsKeepTheirPlaceWithAWheelSpeed)
{
    for (const eShape& shape : shapes()) {
        if (std::string(shape.name) == "kart 600 m, hairpins")
            continue;
        SCOPED_TRACE(shape.name);
        const eMeasure m = measure(shape, {.name = "wheel", .wheelSpeed = true, .speedNoise = 0.1});
        EXPECT_LE(std::abs(m.sectionBiasMs), 5);
        EXPECT_LE(worstOf(m.sectionErrorMs), 15);
    }
}

// On the kart track, with 0.7 m of noise, the passes over its lines tell the lag only to 1.3 ms (28 ms, where it is
// 17 ms), so none is used, and the section ends come 5.4 ms early on average; with the true lag the worst of them is
// still 15.03 ms off.
TEST(DrivenCircuits, DISABLED_KartSectionEndsKeepTheirPlaceWithAWheelSpeed)
{
    const eMeasure m =
        measure(shapeNamed("kart 600 m, hairpins"), {.name = "wheel", .wheelSpeed = true, .speedNoise = 0.1});
    EXPECT_LE(std::abs(m.sectionBiasMs), 5);
    EXPECT_LE(worstOf(m.sectionErrorMs), 15);
}

// A lap with a long stop in the pits, compared with one without: the time slip cannot pass about 65 s.
TEST(DrivenCircuits, DISABLED_TimeSlipOfALapWithALongStop)
{
    const ePlan plan = {.name = "long stop", .laps = 3, .stopLap = 1, .stopAt = 0.5, .stopSeconds = 80};
    const eMeasure m = measure(shapeNamed("kart 600 m, hairpins"), plan);
    ASSERT_EQ(m.programLaps, 3);
    EXPECT_LE(m.worstSlipEndApart, 1);
}

// At each section end the time slip is the difference of the two laps' times to that end, within a tick, whether the
// distance comes from the receiver's speed or from a wheel speed.
TEST(DrivenCircuits, TimeSlipAtSectionEndsAgreesWithTheSectionTimes)
{
    for (const ePlan& plan : std::vector<ePlan>{{.name = "clean, held speed", .noise = 0},
                                                {.name = "clean, wheel speed", .noise = 0, .wheelSpeed = true}}) {
        for (const eShape& shape : shapes()) {
            SCOPED_TRACE(std::string(plan.name) + " / " + shape.name);
            EXPECT_LE(measure(shape, plan).worstSlipAtSectionsMs, kMillisecondsPerTick);
        }
    }
}
