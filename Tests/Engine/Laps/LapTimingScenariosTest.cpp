// Laps of a car that stops in the pits, loses its fixes over the line, or drives from one to thirty laps: every lap
// time, section time and best lap agrees with the truth and with the others, and the reference track with the
// distance driven.
#include "CircuitLogs.h"

#include "Engine/Analysis/SectionBests.h"
#include "Engine/Laps/LoggedMotion.h"
#include "Engine/Track/Path.h"
#include "Engine/Track/Projection.h"

#include <cstdio>
#include <cstdlib>

namespace {

struct eScenario {
    const char* name;
    eCircuitLog log;
    double worstMs = 15;        ///< the most by which a lap may be off
    bool orTwoFixes = false;    ///< or as much as joining two fixes gives, where nothing better is known
    double trackShare = 0.001;  ///< by which the reference track may differ from the driven length
};

struct eProbe {
    std::vector<double> truthMs;  ///< each lap's
    std::vector<double> programMs;
    std::vector<double> twoFixMs;
    double standsBeforeLine = 0;  ///< m
};

/// Drives the scenario and detects its laps along the start line.
eProbe driveScenario(const eCircuit& circuit, const eCircuitCar& car, const eScenario& scenario)
{
    startProject();
    const eDrivenCircuit driven = driveCircuit(circuit, car, scenario.log);
    placeStartLine(driven.drive.mercatorAt(circuit.line));
    eProbe probe = {.standsBeforeLine = driven.standsBeforeLine};
    for (std::size_t pass = 1; pass < driven.passes.size(); ++pass)
        probe.truthMs.push_back((driven.passes[pass] - driven.passes[pass - 1]) * 1000);
    for (const eLogLap& lap : theLogStore.laps)
        probe.programMs.push_back(lap.duration() * kMillisecondsPerTick);
    const eLocalFrame frame(circuit.origin);
    const ePath path = projectFixes(readGpsFixes(theLapTable.span(0)), frame);
    if (const auto line = lineAcrossPath(path, driven.drive.placeAt(circuit.line), kDefaultLineWidth)) {
        std::vector<double> ticks;
        for (const eCrossing& crossing : findCrossings(path, *line))
            ticks.push_back(crossing.tick);
        for (std::size_t i = 1; i < ticks.size(); ++i)
            probe.twoFixMs.push_back((ticks[i] - ticks[i - 1]) * kMillisecondsPerTick);
    }
    return probe;
}

}  // namespace

TEST(LapTimingScenarios, EveryLapAgreesWithTheTruthAndWithItsSectionsAndBests)
{
    // A speed channel runs on through a dropout of the fixes, as a wheel speed sensor's would.
    // The speed is sampled in each of the logger's frames, not held with the fixes.
    const std::vector<eScenario> scenarios = {
        {"one lap", {.laps = 1, .seed = 9, .speedWithFixes = false}, 25},
        {"two laps", {.laps = 2, .seed = 9, .speedWithFixes = false}},
        {"log ends mid-lap", {.laps = 3, .seed = 9, .speedWithFixes = false, .runOut = 600}},
        {"log ends at the line", {.laps = 3, .seed = 9, .speedWithFixes = false, .lead = 8, .runOut = 8}},
        {"log starts at the line", {.laps = 3, .seed = 9, .speedWithFixes = false, .lead = 8}},
        {"log stops at the line", {.laps = 3, .seed = 9, .speedWithFixes = false, .runOut = 8}, 15, true},
        {"clean, stops at line",
         {.laps = 3, .noise = eNoise::None, .seed = 9, .speedWithFixes = false, .runOut = 8},
         3,
         true},
        {"thirty laps", {.laps = 30, .seed = 9, .speedWithFixes = false}},
        {"pit stop", {.laps = 5, .seed = 9, .speedWithFixes = false, .pitLap = 2, .pitSeconds = 35}},
        {"braked stop before line",
         {.laps = 5, .seed = 9, .speedWithFixes = false, .pitLap = 2, .pitAt = 0.9, .pitSeconds = 35, .pitRamp = 4}},
        {"braked stop",
         {.laps = 5, .seed = 9, .speedWithFixes = false, .pitLap = 2, .pitAt = 0.5, .pitSeconds = 35, .pitRamp = 4}},
        {"dropouts", {.seed = 9, .speedWithFixes = false, .dropLaps = {1, 3, 4}}},
        {"long dropouts", {.seed = 9, .speedWithFixes = false, .dropLaps = {2}, .dropSeconds = 6}},
        {"no speed", {.seed = 9, .withSpeed = false}, 25},
        {"no speed, dropouts", {.seed = 9, .withSpeed = false, .dropLaps = {2}}, 15, true},
        {"clean", {.noise = eNoise::None, .seed = 9, .speedWithFixes = false}, 3},
        {"clean, four laps", {.laps = 4, .noise = eNoise::None, .seed = 9, .speedWithFixes = false}, 3},
        {"clean, one lap", {.laps = 1, .noise = eNoise::None, .seed = 9, .speedWithFixes = false}, 3},
        {"clean pit",
         {.laps = 4, .noise = eNoise::None, .seed = 9, .speedWithFixes = false, .pitLap = 1, .pitSeconds = 20},
         3},
        {"braked stop, clean",
         {.laps = 5,
          .noise = eNoise::None,
          .seed = 9,
          .speedWithFixes = false,
          .pitLap = 2,
          .pitAt = 0.9,
          .pitSeconds = 35,
          .pitRamp = 4},
         3},
    };
    for (const eScenario& scenario : scenarios) {
        for (const eCircuit& circuit : circuits()) {
            SCOPED_TRACE(std::string(scenario.name) + " / " + circuit.name);
            const eCircuitCar car(circuit.route);
            theReferenceTrack.clear();
            const eProbe probe = driveScenario(circuit, car, scenario);
            if (probe.programMs.size() != probe.truthMs.size()) {
                ADD_FAILURE() << probe.programMs.size() << " laps of " << probe.truthMs.size()
                              << "; joining two fixes finds " << probe.twoFixMs.size() << "; the log has "
                              << theLogStore.tickCount << " ticks, the laps are " << testing::PrintToString(lapTicks());
                continue;
            }
            double worst = 0;
            double worstTwoFix = 0;
            for (std::size_t lap = 0; lap < probe.truthMs.size(); ++lap) {
                worst = std::max(worst, std::abs(probe.programMs[lap] - probe.truthMs[lap]));
                if (lap < probe.twoFixMs.size())
                    worstTwoFix = std::max(worstTwoFix, std::abs(probe.twoFixMs[lap] - probe.truthMs[lap]));
            }
            if (std::getenv("TRACEMILL_TIMING_TABLE")) {
                for (std::size_t lap = 0; lap < probe.truthMs.size(); ++lap)
                    std::printf("  lap %zu: true %.1f program %+.1f two fixes %+.1f\n", lap, probe.truthMs[lap],
                                probe.programMs[lap] - probe.truthMs[lap],
                                lap < probe.twoFixMs.size() ? probe.twoFixMs[lap] - probe.truthMs[lap] : 0.0);
            }
            theReferenceTrack.ensureForLaps();
            const double trackShare = theReferenceTrack.length() / car.length() - 1;
            // Sections add up to the lap, and the bests are no slower than the best lap. A section boundary that
            // lies in a long dropout through corners may be missed; the lap is then left out of the bests.
            eTimedLaps timed;
            for (int lap = 0; lap < theLogStore.lapCount(); ++lap) {
                eTimedLap& row = timed.emplace_back();
                row.total = theLogStore.laps[lap].duration() * kMillisecondsPerTick;
                row.excluded = theExcludedRanges.contains(lap);
                int sum = 0;
                bool missing = false;
                for (int k = 0; k < theReferenceTrack.segmentCount(); ++k) {
                    row.sections.push_back(theLapTable.sectionDuration(lap, k));
                    sum += row.sections.back();
                    missing = missing || row.sections.back() == kMissingTime;
                }
                if (missing) {
                    EXPECT_FALSE(scenario.log.dropLaps.empty()) << "lap " << lap;
                    EXPECT_TRUE(row.excluded) << "lap " << lap;
                } else {
                    EXPECT_NEAR(sum, row.total, 2) << "lap " << lap;
                }
            }
            const auto best = findBestLap(timed);
            const int virtualBest = compositeTime(timed, computeVirtualBest(timed));
            const int rollingBest = compositeTime(timed, computeRollingBest(timed));
            if (best) {
                EXPECT_LE(virtualBest, timed[*best].total);
                EXPECT_LE(rollingBest, timed[*best].total + 2);
            }
            if (std::getenv("TRACEMILL_TIMING_TABLE"))
                std::printf("%-22s %-16s laps %2zu worst %7.1f ms (two fixes %7.1f) track %+.3f %% excluded %zu best "
                            "%d virtual %d "
                            "rolling %d true %.0f stands %.0f m before the line\n",
                            scenario.name, circuit.name, probe.programMs.size(), worst, worstTwoFix, trackShare * 100,
                            excludedLaps().size(), best ? timed[*best].total : -1, virtualBest, rollingBest,
                            car.lapSeconds() * 1000, probe.standsBeforeLine);
            EXPECT_LE(worst, scenario.orTwoFixes ? std::max(scenario.worstMs, worstTwoFix) : scenario.worstMs);
            EXPECT_LE(std::abs(trackShare), scenario.trackShare);
        }
    }
}
