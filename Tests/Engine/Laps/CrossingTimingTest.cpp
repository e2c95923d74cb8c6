// Lap and section times from noisy fixes, against a car whose every passage over a line is known exactly.
//
// The car here is its own model: it drives each route as fast as its grip allows, slowing for the corners by their
// curvature and speeding up on the straights, and the same way on every lap. Its times come from a fine integration
// of that speed along the route.
#include "CircuitLogs.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Laps/LoggedMotion.h"
#include "Engine/Track/CrossingTimer.h"
#include "Engine/Track/Path.h"
#include "Engine/Track/Projection.h"
#include "Engine/Track/SegmentTimer.h"
#include "Support/Logs/Noise.h"

#include <array>
#include <cstdlib>
#include <iostream>
#include <map>
#include <numbers>

namespace {

constexpr int kLaps = 6;

/// Drives the laps, with 150 m before the first crossing and after the last. Returns the drive that places the line.
/// With `dropSeconds`, the receiver keeps its last fix for that long around each pass over the line but the first and
/// the last, while the speed channel goes on.
eDrive driveLog(const eCircuit& circuit, const eCircuitCar& car, eNoise noise, bool withSpeed, std::uint32_t seed,
                int laps, double dropSeconds = 0)
{
    eCircuitLog log = {.laps = laps, .noise = noise, .seed = seed, .withSpeed = withSpeed};
    for (int pass = 1; pass < laps && dropSeconds > 0; ++pass)
        log.dropLaps.push_back(pass);
    log.dropSeconds = dropSeconds;
    startProject();
    return driveCircuit(circuit, car, log).drive;
}

/// Milliseconds between neighbouring ticks.
std::vector<double> durations(const std::vector<double>& ticks)
{
    std::vector<double> result;
    for (std::size_t i = 1; i < ticks.size(); ++i)
        result.push_back((ticks[i] - ticks[i - 1]) * kMillisecondsPerTick);
    return result;
}

/// The errors of a method, pooled over all laps of all circuits.
struct eErrors {
    std::vector<double> values;  ///< ms

    void add(double error) { values.push_back(error); }
    void add(const eErrors& more) { values.insert(values.end(), more.values.begin(), more.values.end()); }
    [[nodiscard]] double rms() const
    {
        double sum = 0;
        for (const double value : values)
            sum += value * value;
        return values.empty() ? 0 : std::sqrt(sum / values.size());
    }
    [[nodiscard]] double mean() const
    {
        double sum = 0;
        for (const double value : values)
            sum += value;
        return values.empty() ? 0 : sum / values.size();
    }
    /// Of the sizes.
    [[nodiscard]] double median() const
    {
        std::vector<double> sizes;
        for (const double value : values)
            sizes.push_back(std::abs(value));
        std::sort(sizes.begin(), sizes.end());
        return sizes.empty() ? 0 : sizes[sizes.size() / 2];
    }
    [[nodiscard]] double worst() const
    {
        double most = 0;
        for (const double value : values)
            most = std::max(most, std::abs(value));
        return most;
    }
};

/// Each section's durations less their mean: the laps are identical.
void addSectionScatter(eErrors& errors, const std::vector<std::vector<double>>& lapSections)
{
    if (lapSections.empty())
        return;
    for (std::size_t k = 0; k < lapSections.front().size(); ++k) {
        double mean = 0;
        for (const auto& sections : lapSections)
            mean += sections[k] / lapSections.size();
        for (const auto& sections : lapSections)
            errors.add(sections[k] - mean);
    }
}

/// The section durations of each lap as joining two fixes times them, the line's too.
std::vector<std::vector<double>> twoFixSections(const std::vector<double>& lapStarts)
{
    const eSegmentTimer timer(theReferenceTrack);
    const ePath path = projectFixes(readGpsFixes(theLapTable.span(0)), timer.frame());
    std::vector<std::vector<double>> laps;
    for (std::size_t lap = 1; lap < lapStarts.size(); ++lap) {
        std::vector<double> ticks = {lapStarts[lap - 1]};
        for (const auto& crossing :
             timer.crossBoundaries(path, roundToInt(lapStarts[lap - 1]), roundToInt(lapStarts[lap])))
            ticks.push_back(crossing ? crossing->tick : std::nan(""));
        ticks.push_back(lapStarts[lap]);
        if (std::none_of(ticks.begin(), ticks.end(), [](double tick) { return std::isnan(tick); }))
            laps.push_back(durations(ticks));
    }
    return laps;
}

std::vector<std::vector<double>> programSections()
{
    std::vector<std::vector<double>> laps;
    for (int lap = 0; lap < theLogStore.lapCount(); ++lap) {
        std::vector<double>& sections = laps.emplace_back();
        for (int k = 0; k < theReferenceTrack.segmentCount(); ++k)
            sections.push_back(theLapTable.sectionDuration(lap, k));
    }
    return laps;
}

struct eCaseResult {
    eErrors twoFixLaps, fittedLaps, twoFixSections, fittedSections;
    eErrors trackErrors;  ///< the share by which the reference track is longer than the driven lap
    std::vector<std::string> rows;
    std::map<std::string, eErrors> fittedByShape, twoFixByShape;

    void add(const eCaseResult& more)
    {
        for (const auto& [shape, errors] : more.fittedByShape)
            fittedByShape[shape].add(errors);
        for (const auto& [shape, errors] : more.twoFixByShape)
            twoFixByShape[shape].add(errors);
        twoFixLaps.add(more.twoFixLaps);
        fittedLaps.add(more.fittedLaps);
        twoFixSections.add(more.twoFixSections);
        fittedSections.add(more.fittedSections);
        trackErrors.add(more.trackErrors);
    }
};

/// For a look at the figures: TRACEMILL_TIMING_TABLE=1 EngineLapsTests --gtest_filter='CrossingTiming.*'
void printSummary(const eCaseResult& result)
{
    std::cout << "laps, two fixes: " << result.twoFixLaps.rms() << " ms RMS, " << result.twoFixLaps.worst()
              << " worst; fitted: " << result.fittedLaps.rms() << " RMS, " << result.fittedLaps.worst() << " worst, of "
              << result.fittedLaps.values.size() << "\nsections, two fixes: " << result.twoFixSections.rms()
              << " ms RMS, " << result.twoFixSections.worst() << " worst; fitted: " << result.fittedSections.rms()
              << " RMS, " << result.fittedSections.worst() << " worst, of " << result.fittedSections.values.size()
              << "\ntrack length: " << result.trackErrors.mean() * 100 << " % on average, "
              << result.trackErrors.worst() * 100 << " % at most\n";
    for (const auto& [shape, fitted] : result.fittedByShape) {
        const eErrors& twoFix = result.twoFixByShape.at(shape);
        std::cout << shape << ": laps, two fixes " << twoFix.rms() << " ms RMS, " << twoFix.worst() << " worst; fitted "
                  << fitted.rms() << " RMS, " << fitted.worst() << " worst, of " << fitted.values.size() << '\n';
    }
}

eCaseResult timeCircuits(eNoise noise, bool withSpeed, std::uint32_t seed, int laps = kLaps,
                         const std::vector<eCircuit>& shapes = circuits(), double dropSeconds = 0)
{
    eCaseResult result;
    for (const eCircuit& circuit : shapes) {
        SCOPED_TRACE(circuit.name);
        const eCircuitCar car(circuit.route);
        theReferenceTrack.clear();
        const eDrive drive = driveLog(circuit, car, noise, withSpeed, seed, laps, dropSeconds);
        placeStartLine(drive.mercatorAt(circuit.line));
        EXPECT_EQ(theLogStore.lapCount(), laps);
        const double truth = car.lapSeconds() * 1000;

        // The estimate that joins the two fixes around the line.
        const eLocalFrame frame(circuit.origin);
        const ePath path = projectFixes(readGpsFixes(theLapTable.span(0)), frame);
        const auto line = lineAcrossPath(path, drive.placeAt(circuit.line), kDefaultLineWidth);
        std::vector<double> twoFixStarts;
        if (line) {
            for (const eCrossing& crossing : findCrossings(path, *line))
                twoFixStarts.push_back(crossing.tick);
        }
        std::vector<double> fittedStarts;
        for (const eLogLap& lap : theLogStore.laps)
            fittedStarts.push_back(lap.startTick);
        if (!theLogStore.laps.empty())
            fittedStarts.push_back(theLogStore.laps.back().endTick);

        char row[200];
        for (int lap = 0; lap < theLogStore.lapCount(); ++lap) {
            const double fitted = durations(fittedStarts)[lap];
            const double twoFix = lap + 1 < std::ssize(twoFixStarts) ? durations(twoFixStarts)[lap] : std::nan("");
            result.fittedLaps.add(fitted - truth);
            result.twoFixLaps.add(twoFix - truth);
            result.fittedByShape[circuit.name].add(fitted - truth);
            result.twoFixByShape[circuit.name].add(twoFix - truth);
            std::snprintf(row, sizeof row, "| %s | %d | %.3f | %.3f | %+.1f | %.3f | %+.1f |", circuit.name, lap + 1,
                          truth / 1000, twoFix / 1000, twoFix - truth, fitted / 1000, fitted - truth);
            result.rows.emplace_back(row);
        }

        theReferenceTrack.ensureForLaps();
        EXPECT_THAT(excludedLaps(), testing::IsEmpty());
        addSectionScatter(result.fittedSections, programSections());
        addSectionScatter(result.twoFixSections, twoFixSections(twoFixStarts));
        std::snprintf(row, sizeof row, "| %s | track | %.1f m driven | %.1f m | %+.2f %% | %d segments |", circuit.name,
                      car.length(), theReferenceTrack.length(), (theReferenceTrack.length() / car.length() - 1) * 100,
                      theReferenceTrack.segmentCount());
        result.rows.emplace_back(row);
        result.trackErrors.add(theReferenceTrack.length() / car.length() - 1);
    }
    if (std::getenv("TRACEMILL_TIMING_TABLE")) {
        std::cout << "| shape | lap | true s | two fixes s | error ms | fitted s | error ms |\n";
        for (const std::string& row : result.rows)
            std::cout << row << '\n';
        printSummary(result);
    }
    return result;
}

}  // namespace

TEST(CrossingTiming, CleanFixesGiveTheTrueLapsAndTheTrackItsDrivenLength)
{
    const eCaseResult clean = timeCircuits(eNoise::None, true, 1);
    EXPECT_LE(clean.fittedLaps.worst(), 2.0);
    // A section's end is rounded to the millisecond, and the lap's to the tick.
    EXPECT_LE(clean.fittedSections.worst(), 2.5);
    EXPECT_LE(clean.trackErrors.worst(), 0.001);
}

TEST(CrossingTiming, WhiteNoiseIsAveragedAwayWithTheSpeedChannel)
{
    // The hardest crossing is that of the street circuit, whose line lies 10 m after a slow corner: the fixes
    // through it place the car only along the path that the laps share.
    eCaseResult white;
    for (const std::uint32_t seed : {5, 11, 2024, 77, 4099})
        white.add(timeCircuits(eNoise::White, true, seed));
    if (std::getenv("TRACEMILL_TIMING_TABLE"))
        printSummary(white);
    EXPECT_LE(white.fittedLaps.rms(), 5.0);
    EXPECT_LE(white.fittedLaps.worst(), 15.0);
    EXPECT_LE(white.fittedSections.rms(), 5.0);
    EXPECT_LE(white.fittedSections.worst(), 15.0);
    EXPECT_LT(white.fittedLaps.rms(), white.twoFixLaps.rms() / 5);
    EXPECT_LT(white.fittedSections.rms(), white.twoFixSections.rms() / 5);

    // The laps averaged leave little jitter in the track's corners, and smoothed for the average, they cut them less.
    EXPECT_LE(white.trackErrors.worst(), 0.001);
    EXPECT_LE(std::abs(white.trackErrors.mean()), 0.0005);
}

TEST(CrossingTiming, ALogOfOneLapIsTimedAndTrackedAlongItsOwnPath)
{
    // Two crossings, and the smoothed path of one lap, through whose corners the fixes place the car less well.
    eCaseResult white;
    for (const std::uint32_t seed : {5, 11, 2024, 77, 4099})
        white.add(timeCircuits(eNoise::White, true, seed, 1));
    if (std::getenv("TRACEMILL_TIMING_TABLE"))
        printSummary(white);
    ASSERT_EQ(white.fittedLaps.values.size(), 20U);
    EXPECT_LE(white.fittedLaps.rms(), 10.0);
    EXPECT_LE(white.fittedLaps.worst(), 25.0);
    EXPECT_LT(white.fittedLaps.rms(), white.twoFixLaps.rms() / 3);
    EXPECT_LE(white.trackErrors.worst(), 0.002);
}

TEST(CrossingTiming, RandomCircuitsAreTimedAndTrackedWithinTheGoals)
{
    // Rectangles of random straights and corners, the line anywhere on them, some laps and some noise.
    constexpr int kShapes = 24;
    eCaseResult all;
    for (int shape = 0; shape < kShapes; ++shape) {
        SCOPED_TRACE(shape);
        const auto random = [&](int index) { return (whiteNoise(7000 + shape, index) + 1) / 2; };
        const std::array<double, 4> radii = {8 + 50 * random(0), 8 + 50 * random(1), 8 + 50 * random(2),
                                             8 + 50 * random(3)};
        const eRoute route = rectangle(120 + 300 * random(4), 120 + 300 * random(5), radii);
        const eCircuit circuit = {"random", route, routeLength(route) * random(6), {437'000'000, 74'000'000}};
        const int laps = 2 + static_cast<int>(6 * random(7));
        all.add(timeCircuits(eNoise::White, true, 100 + shape, laps, {circuit}));
    }
    if (std::getenv("TRACEMILL_TIMING_TABLE"))
        printSummary(all);
    EXPECT_LE(all.fittedLaps.rms(), 5.0);
    EXPECT_LE(all.fittedLaps.worst(), 15.0);
    EXPECT_LE(all.fittedSections.rms(), 5.0);
    EXPECT_LE(all.fittedSections.worst(), 15.0);
    EXPECT_LE(all.trackErrors.worst(), 0.001);
}

TEST(CrossingTiming, TheSpeedChannelCarriesACrossingWhoseFixesAreLost)
{
    // Three seconds without a new fix over a line beside a corner move the crossing far from where joining the two
    // fixes either side puts it; the laps are timed from the fixes before and after and the distance driven between.
    std::vector<eCircuit> besideCorners = circuits();
    std::erase_if(besideCorners, [](const eCircuit& circuit) {
        return std::string_view(circuit.name) != "stadium" && std::string_view(circuit.name) != "street circuit";
    });
    for (const std::uint32_t seed : {5U, 11U}) {
        SCOPED_TRACE(seed);
        const eCaseResult dropped = timeCircuits(eNoise::White, true, seed, kLaps, besideCorners, 3);
        // Joining the two fixes is off by hundreds of milliseconds here.
        EXPECT_LE(dropped.fittedLaps.rms(), 30.0);
        EXPECT_LE(dropped.fittedLaps.worst(), 60.0);
        EXPECT_GT(dropped.twoFixLaps.worst(), 4 * dropped.fittedLaps.worst()) << "the dropouts must matter";
        // Every lap but the first and the last loses its fixes at both ends, and none may cut the corner there.
        EXPECT_LE(dropped.trackErrors.worst(), 0.001);
    }
}

TEST(CrossingTiming, WhiteNoiseWithoutASpeedChannelIsFittedInTime)
{
    eCaseResult white;
    for (const std::uint32_t seed : {5, 11, 2024})
        white.add(timeCircuits(eNoise::White, false, seed));
    if (std::getenv("TRACEMILL_TIMING_TABLE"))
        printSummary(white);
    EXPECT_LE(white.fittedLaps.rms(), 10.0);
    EXPECT_LT(white.fittedLaps.rms(), white.twoFixLaps.rms() / 2);
    EXPECT_LT(white.fittedSections.rms(), white.twoFixSections.rms() / 2);
}

TEST(CrossingTiming, DriftingNoiseIsNoWorseThanJoiningTwoFixes)
{
    // A drift of a few seconds moves the fixes around a line together, so no fit can average it away, and one log
    // of 24 laps turns on a handful of crossings: the logs are pooled.
    for (const bool withSpeed : {true, false}) {
        eCaseResult drifting;
        for (const std::uint32_t seed : {23, 29, 31, 37, 41, 43, 47, 53})
            drifting.add(timeCircuits(eNoise::Drifting, withSpeed, seed));
        if (std::getenv("TRACEMILL_TIMING_TABLE"))
            printSummary(drifting);
        EXPECT_LE(drifting.fittedLaps.rms(), drifting.twoFixLaps.rms()) << withSpeed;
        EXPECT_LE(drifting.fittedSections.rms(), drifting.twoFixSections.rms()) << withSpeed;
    }
}

TEST(CrossingTiming, IsNoWorseThanJoiningTwoFixesWhateverTheLogLooksLike)
{
    // Wandering cars, receivers that jitter, jump and drop out, and speed channels that are off, stop or pause.
    constexpr int kCases = 300;
    eErrors joinedErrors;
    eErrors fittedErrors;
    for (int seed = 0; seed < kCases; ++seed) {
        SCOPED_TRACE(seed);
        const auto random = [&](int stream, int index) {
            return (whiteNoise(1000 + seed * 16 + stream, index) + 1) / 2;
        };
        const double noise = 3 * random(0, 0);
        const double jumpEvery = 5 + 60 * random(1, 0);
        const double speedScale = 0.5 + random(2, 0);
        const bool speedStops = random(3, 0) < 0.3;
        ePath path;
        std::vector<eSpeedSample> speeds;
        std::vector<ePlanePoint> truth;  // every 10 ms
        ePlanePoint place = {-200, 0};
        double heading = 0;
        for (int step = 0; step < 12000; ++step) {
            const double seconds = step / 100.0;
            const double speed = std::max(0.0, 20 + 15 * std::sin(seconds / (3 + 5 * random(4, 0))));
            heading += 0.01 * (random(5, step / 200) - 0.5);
            place = place + ePlanePoint{std::cos(heading), std::sin(heading)} * (speed / 100);
            truth.push_back(place);
            if (step % 10 != 0)
                continue;
            const int k = step / 10;
            if (!(speedStops && seconds > 40 && seconds < 50))
                speeds.push_back({k * kTicksPerSecond / 10 + 20, speed * speedScale});
            if (std::fmod(seconds * 7.3, 100) < 20 * random(6, 0))
                continue;  // a dropout
            ePlanePoint fix =
                place + ePlanePoint{normalNoise(5000 + 2 * seed, k), normalNoise(5001 + 2 * seed, k)} * noise;
            if (std::fmod(seconds, jumpEvery) < 1)
                fix.y += 30;
            path.push_back({k * kTicksPerSecond / 10, fix});
        }
        const eCrossingTimer timer(path, speeds);
        for (const std::size_t at : {1500, 4500, 7500, 10500}) {
            const eTimingLine line = {truth[at], (truth[at + 1] - truth[at]).normalized(), 40};
            const std::vector<eCrossing> joined = findCrossings(path, line);
            const std::vector<eCrossing> fitted = findCrossings(path, line, &timer);
            ASSERT_EQ(fitted.size(), joined.size());
            for (std::size_t i = 0; i < fitted.size(); ++i) {
                ASSERT_TRUE(std::isfinite(fitted[i].tick));
                // The true passage nearest to the joined one, in ticks.
                std::optional<double> passage;
                for (std::size_t step = 1; step < truth.size(); ++step) {
                    const double from = (truth[step - 1] - line.centre).dot(line.direction);
                    const double to = (truth[step] - line.centre).dot(line.direction);
                    const double tick = (step - 1 + from / (from - to)) * kTicksPerSecond / 100;
                    if (from < 0 && to >= 0 &&
                        (!passage || std::abs(tick - joined[i].tick) < std::abs(*passage - joined[i].tick)))
                        passage = tick;
                }
                if (passage && std::abs(*passage - joined[i].tick) < kTicksPerSecond) {
                    joinedErrors.add((joined[i].tick - *passage) * kMillisecondsPerTick);
                    fittedErrors.add((fitted[i].tick - *passage) * kMillisecondsPerTick);
                }
            }
        }
    }
    ASSERT_GT(joinedErrors.values.size(), 500U);
    EXPECT_LT(fittedErrors.rms(), joinedErrors.rms());
    EXPECT_LT(fittedErrors.median(), joinedErrors.median() / 2);
    if (std::getenv("TRACEMILL_TIMING_TABLE")) {
        std::cout << joinedErrors.values.size() << " passages, two fixes: " << joinedErrors.rms() << " ms RMS, "
                  << joinedErrors.median() << " median; fitted: " << fittedErrors.rms() << " RMS, "
                  << fittedErrors.median() << " median\n";
    }
}
