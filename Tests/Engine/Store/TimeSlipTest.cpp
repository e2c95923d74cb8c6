// The time slip of two laps of one road, each driven at a pace of its own, now and then with a stop, and each measured
// by a speed sensor that reads a few per cent off. The truth comes from the road: at each moment of the compared lap,
// the slip is the time by which the base lap reached the same place earlier.
#include "Engine/Store/TimeSlip.h"
#include "Engine/Channels/Ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

constexpr double kTickSeconds = 0.002;

/// One lap driven from the line: the true place at every tick, up to the line again or to the end of a wait there.
struct eDrivenLap {
    std::vector<double> place;  ///< m from the line
    std::vector<double> stops;  ///< where it stood still, m from the line

    [[nodiscard]] int ticks() const { return static_cast<int>(place.size()) - 1; }

    /// The earliest time, in ticks, at which the lap reached a place.
    [[nodiscard]] double reached(double where) const
    {
        const auto after = std::lower_bound(place.begin(), place.end(), where);
        if (after == place.begin())
            return 0;
        if (after == place.end())
            return ticks();
        const auto tick = static_cast<double>(after - place.begin());
        return tick - (*after - where) / (*after - *(after - 1));
    }
};

/// A smooth pace of its own over a road of that length, with a stop of a few seconds or none.
eDrivenLap drive(double length, std::mt19937& random)
{
    std::uniform_real_distribution<double> unit(0, 1);
    const double phase = unit(random) * 2 * std::numbers::pi;
    const double swing = 0.1 + 0.5 * unit(random);
    const double waves = 1 + std::floor(unit(random) * 5);
    const auto speed = [&](double where) {
        return 30 * (1 + swing * std::sin(2 * std::numbers::pi * waves * where / length + phase));
    };
    const bool stops = unit(random) < 0.3;
    const double stopAt = length * (0.1 + 0.8 * unit(random));
    int stopTicks = stops ? static_cast<int>(500 + unit(random) * 2000) : 0;

    eDrivenLap lap;
    lap.place.push_back(0);
    double where = 0;
    while (where < length) {
        if (stopTicks > 0 && where >= stopAt) {
            --stopTicks;
            if (lap.stops.empty())
                lap.stops.push_back(where);
        } else {
            // It reaches the line at a tick, as a lap's end lies on one.
            where = std::min(where + speed(where + speed(where) * kTickSeconds / 2) * kTickSeconds, length);
        }
        lap.place.push_back(where);
    }
    // Now and then it stands at the line before the lap ends.
    if (unit(random) < 0.2)
        lap.place.resize(lap.place.size() + 100 + static_cast<std::size_t>(unit(random) * 900), where);
    return lap;
}

/// The two laps one after the other on one tick line, each as its sensor measured it.
eDistanceTable measure(const eDrivenLap& base, double baseError, const eDrivenLap& compared, double comparedError)
{
    eDistanceTable table;
    eDistanceTable::eWriter writer(table, base.place.size() + compared.place.size() - 1);
    for (const double where : base.place)
        writer.add(static_cast<eMillimetres>(where * 1000 * (1 + baseError)));
    const auto atLine = static_cast<eMillimetres>(base.place.back() * 1000 * (1 + baseError));
    for (std::size_t tick = 1; tick < compared.place.size(); ++tick)
        writer.add(atLine + static_cast<eMillimetres>(compared.place[tick] * 1000 * (1 + comparedError)));
    writer.finish();
    return table;
}

std::vector<int> slipSamples(const eLogChannelData& data)
{
    std::vector<int> samples;
    for (const auto& buffer : data.buffers()) {
        for (int index = 0; index < buffer->count(); ++index)
            samples.push_back(buffer->sample(index));
    }
    return samples;
}

}  // namespace

TEST(TimeSlip, FollowsTheRoadAndPassesThroughEverySectionEnd)
{
    std::mt19937 random(20261229);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int round = 0; round < 300; ++round) {
        const double length = 100 + unit(random) * 500;
        const eDrivenLap base = drive(length, random);
        const eDrivenLap compared = drive(length, random);
        const double baseError = (unit(random) - 0.5) * 0.06;
        const double comparedError = (unit(random) - 0.5) * 0.06;
        const eDistanceTable table = measure(base, baseError, compared, comparedError);
        const eLogLap baseLap = {.startTick = 0, .endTick = base.ticks()};
        const eLogLap comparedLap = {.startTick = base.ticks(), .endTick = base.ticks() + compared.ticks()};

        // Without sections in half the rounds; else up to four, and the lap's end as the lap table gives it.
        std::vector<double> boundaries;
        const int sections = round % 2 == 0 ? 0 : 1 + static_cast<int>(unit(random) * 4);
        for (int k = 0; k < sections; ++k)
            boundaries.push_back(length * (k + 0.2 + 0.6 * unit(random)) / sections);
        std::vector<int> baseMs;
        std::vector<int> comparedMs;
        for (const double where : boundaries) {
            baseMs.push_back(static_cast<int>(std::lround(base.reached(where) * kMillisecondsPerTick)));
            comparedMs.push_back(static_cast<int>(std::lround(compared.reached(where) * kMillisecondsPerTick)));
        }
        baseMs.push_back(base.ticks() * kMillisecondsPerTick);
        comparedMs.push_back(compared.ticks() * kMillisecondsPerTick);
        const std::vector<eSectionEnd> ends = commonSectionEnds(baseMs, comparedMs, baseLap, comparedLap);
        ASSERT_EQ(ends.size(), boundaries.size());

        eLogChannelData data(eSampleWidth::Bits16, true);
        compareLapBuffers(data, comparedLap, baseLap, table, ends);
        const std::vector<int> slip = slipSamples(data);
        SCOPED_TRACE(testing::Message() << "round " << round << ", " << length << " m, errors " << baseError << " and "
                                        << comparedError << ", sections " << sections);
        ASSERT_EQ(std::ssize(slip), compared.ticks());
        EXPECT_EQ(slip.back(), compared.ticks() - base.ticks());
        // The samples either side of a section end hold the slip at the ends of their ticks: the difference of the
        // section times lies between them, give or take the rounding to whole ticks.
        for (std::size_t k = 0; k < boundaries.size(); ++k) {
            const double want = (comparedMs[k] - baseMs[k]) / static_cast<double>(kMillisecondsPerTick);
            const int before = std::max(comparedMs[k] / kMillisecondsPerTick - 1, 0);
            const int after = std::min((comparedMs[k] + 1) / kMillisecondsPerTick, compared.ticks() - 1);
            EXPECT_GE(want, std::min(slip[before], slip[after]) - 0.5) << "section " << k;
            EXPECT_LE(want, std::max(slip[before], slip[after]) + 0.5) << "section " << k;
        }

        // Between the ends, each sensor's error cancels over a stretch. What is left: the half tick of rounding and
        // the section times' rounding to milliseconds, which one lap going up to four times as fast as the other
        // where they are makes more than a tick. Not right where the base lap stood still.
        for (int tick = 0; tick + 1 < compared.ticks(); ++tick) {
            const double where = compared.place[tick + 1];
            if (std::any_of(base.stops.begin(), base.stops.end(),
                            [&](double stop) { return std::abs(where - stop) < 1; }))
                continue;
            // Past the line, the compared lap waits there.
            ASSERT_NEAR(slip[tick], tick + 1 - base.reached(std::min(where, length)), 2) << "tick " << tick;
        }
    }
}

// A log without a speed gives no distance: the slip runs straight from one section end to the next.
TEST(TimeSlip, WithoutDistanceRunsStraightBetweenTheSectionEnds)
{
    eDistanceTable none;
    eDistanceTable::eWriter(none, 3001).finish();
    const eLogLap base = {.startTick = 0, .endTick = 1000};
    const eLogLap compared = {.startTick = 1000, .endTick = 3000};
    const std::vector<eSectionEnd> ends = {{400, 600}};
    eLogChannelData data(eSampleWidth::Bits16, true);
    compareLapBuffers(data, compared, base, none, ends);
    const std::vector<int> slip = slipSamples(data);
    ASSERT_EQ(slip.size(), 2000U);
    for (const auto& [tick, want] : {std::pair{0, 0}, {299, 100}, {599, 200}, {1299, 600}, {1999, 1000}})
        EXPECT_EQ(slip[tick], want) << tick;
}

TEST(TimeSlip, PairsOnlyTheSectionEndsThatBothLapsHaveInOrder)
{
    const eLogLap base = {.startTick = 0, .endTick = 1000};
    const eLogLap compared = {.startTick = 1000, .endTick = 2500};
    struct eCase {
        std::vector<int> base;
        std::vector<int> compared;
        std::vector<eSectionEnd> want;
    };
    for (const eCase& one : std::vector<eCase>{
             {{}, {}, {}},
             {{301, 1200, 2000}, {401, 1800, 3000}, {{150.5, 200.5}, {600, 900}}},
             {{300, 1200}, {400}, {}},
             {{300, 200, 1200}, {400, 500, 1800}, {{150, 200}, {600, 900}}},
             {{300, 1200, 1900}, {400, 300, 2800}, {{150, 200}, {950, 1400}}},
             {{0, 1200}, {400, 1800}, {{600, 900}}},
             {{300, 2100}, {400, 2900}, {{150, 200}}},
         }) {
        EXPECT_EQ(commonSectionEnds(one.base, one.compared, base, compared), one.want)
            << testing::PrintToString(one.base) << " / " << testing::PrintToString(one.compared);
    }
}
