// Times a passage over a timing line from all the evidence around it, not from the two fixes on either side.
//
// Each fix carries the receiver's whole error, about a metre, which at 80 km/h is 45 ms. Around the line, the fixes are
// placed along a path that all the passes over the line share: their smoothed paths, lined up by the distance from
// the line and averaged, so that the jitter left in each pass's corners shrinks with the number of passes. Where the
// log has a speed channel, the distance that it integrates carries the fixes to the line: where the car was comes
// from every fix within ten seconds, through the corners too. Without one, a parabola in time is fitted to the
// fixes of the three seconds around the line. A line passed once is timed along that pass's own smoothed path, on
// the stretch that keeps to the line's direction, with the speed channel's scale measured over a minute of driving.
#pragma once

#include "Engine/Track/DragRuns.h"
#include "Engine/Track/PathSmoothing.h"

#include <limits>
#include <span>

/// The metres that a speed channel integrates, by tick. A sample that repeats the one before within a receiver's
/// interval is the logger holding it, and counts at the tick where it first appeared.
class eSpeedDistance {
public:
    eSpeedDistance() = default;
    explicit eSpeedDistance(std::span<const eSpeedSample> samples);

    /// Whether the samples reach over the ticks without a gap.
    [[nodiscard]] bool covers(double fromTick, double toTick) const;

    /// Metres since the first sample; the nearest end outside them.
    [[nodiscard]] double at(double tick) const;

    /// Metres a second, between samples as at them; the nearest end outside them.
    [[nodiscard]] double speedAt(double tick) const;

    /// The first tick at which the distance is reached.
    [[nodiscard]] double tickAt(double metres) const;

private:
    [[nodiscard]] std::size_t sampleAfter(double tick) const;

    std::vector<int> m_ticks;
    std::vector<double> m_speeds;  ///< m/s
    std::vector<double> m_metres;
    std::vector<std::size_t> m_gaps;  ///< the indexes of samples that follow a gap
};

class eCrossingTimer {
public:
    /// The path must outlive the timer. Without speed samples the fit runs in time.
    eCrossingTimer(ePathSpan path, std::span<const eSpeedSample> speeds);

    /// The metres that the speed channel integrates.
    [[nodiscard]] const eSpeedDistance& distance() const { return m_distance; }

    /// The tick at which the car crossed the line that it crossed at about `tick`, which joins the two fixes around
    /// the line. That one stays where the fixes around it are too few or the fit fails.
    [[nodiscard]] double tickOf(double tick, const eTimingLine& line) const;

    /// The tick at which the car crossed the line while the fixes were lost between the two, where the passes over
    /// the line place one of them before it and the other beyond, as far apart as the speed channel's distance
    /// between them; none where they do not.
    [[nodiscard]] std::optional<double> tickInDropout(const ePathPoint& from, const ePathPoint& to,
                                                      const eTimingLine& line) const;

private:
    struct AlongTrack {
        double tick = 0;
        ePlanePoint position;
        double metres = 0;     ///< along the smoothed path
        double fromPath = 0;   ///< metres beside it
        ePlanePoint heading;   ///< of the smoothed path there
        double travelled = 0;  ///< the speed channel's metres at the tick
        bool placed = false;   ///< false beyond the ends of the smoothed path
    };

    /// The passes over a line, averaged: a point every metre from the line back and on.
    struct SharedPath {
        eTimingLine line;
        int passes = 0;
        std::vector<ePlanePoint> points;
        std::vector<double> along;         ///< metres from the line, along the points
        double firstFromLine = 0;          ///< how far the first point lies before the line along the passes
        std::vector<eCrossing> crossings;  ///< of the passes that it was made from
    };

    /// What the passes over lines tell of the lag of the fixes: sums of the residuals and speeds within passes.
    struct LagSums {
        double covariance = 0;
        double variance = 0;
        double spread = 0;
        int count = 0;
    };

    /// A fix's metres beyond where the speed channel's distance places it, against its speed times the scale.
    struct Residual {
        double metres = 0;
        double speed = 0;
    };

    /// Where the fix lies along the smoothed path.
    [[nodiscard]] AlongTrack place(const ePathPoint& fix) const;

    /// The shared path of the line, made when it is first asked for.
    [[nodiscard]] const SharedPath& sharedPath(const eTimingLine& line) const;
    [[nodiscard]] SharedPath makeSharedPath(const eTimingLine& line) const;

    /// Metres from the line along the shared path, for a fix that its own pass places `fromLine` metres from it,
    /// sought `search` metres either side of that; none beyond the shared path's ends.
    [[nodiscard]] std::optional<double> alongShared(const SharedPath& shared, const AlongTrack& fix, double fromLine,
                                                    double search) const;

    /// The metres of the smoothed path across a dropout of the fixes at the tick; zero where there is none.
    [[nodiscard]] double dropoutMetresAround(double tick) const;

    /// The fixes on an unbroken stretch within the reach of the tick, near the smoothed path, on which it keeps to
    /// the direction unless that is zero.
    [[nodiscard]] std::vector<AlongTrack> placeFixes(double tick, double reach, ePlanePoint direction,
                                                     int fewestOnEachSide) const;

    /// Where the smoothed path crosses the line nearest to the tick, in metres along it.
    [[nodiscard]] std::optional<double> lineAlongTrack(double tick, const eTimingLine& line) const;

    [[nodiscard]] bool liesBetweenFixesAround(double tick, double fitted) const;

    /// The tick from the distance that the speed channel integrates, for fixes taken `lag` ticks before their
    /// frames; none without one. Along a shared path, the fixes on both sides count whatever the road's direction;
    /// along the pass's own, only those on the stretch that keeps to the line's. `residuals`, when given, receives
    /// those of the fixes. `lineAfter`, when given, is where the line lies along the pass's own path for the fixes
    /// after a dropout at the tick, each side then being placed near where it is known to lie.
    [[nodiscard]] std::optional<double> fitWithDistance(double tick, const eTimingLine& line, double lineAt,
                                                        const SharedPath* shared, double lag,
                                                        std::vector<Residual>* residuals = nullptr,
                                                        std::optional<double> lineAfter = std::nullopt) const;

    /// Metres from the line of the places along the shared path that the fix lies beside, one for each stretch of it
    /// that passes near.
    [[nodiscard]] std::vector<double> placesOnShared(const SharedPath& shared, const AlongTrack& fix) const;

    /// The fix of the path at the tick; none where there is none.
    [[nodiscard]] const AlongTrack* fixAt(int tick) const;

    /// Adds what the passes over the shared path tell of the lag.
    void addLagAlong(const SharedPath& shared, LagSums& sums) const;

    /// The ticks by which the fixes lag the speed channel: a logger holds each fix until its next frame, and the
    /// speed may come in every frame. One for the whole log, from the passes over lines spread along it, so that
    /// every line is timed alike; zero where the passes do not tell. Measured when it is first asked for.
    [[nodiscard]] double fixLag() const;

    ePathSpan m_path;
    std::vector<eSmoothPoint> m_smooth;
    std::vector<double> m_along;      ///< metres to each smoothed point
    std::vector<AlongTrack> m_fixes;  ///< one for each point of the path
    eSpeedDistance m_distance;
    double m_farFromPath = std::numeric_limits<double>::max();  ///< metres
    mutable std::vector<SharedPath> m_shared;                   ///< a timer serves one thread
    mutable std::optional<double> m_lag;
};
