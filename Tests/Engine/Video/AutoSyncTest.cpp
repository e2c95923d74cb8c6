#include "Engine/Video/AutoSync.h"

#include "Engine/Base/Notifier.h"
#include "Engine/Base/Options.h"
#include "Engine/Video/VideoFileSet.h"
#include "Support/Sandbox.h"
#include "Support/TestChannels.h"
#include "Support/TestVideos.h"

#include <random>

#include <gmock/gmock.h>

using namespace testing;

namespace {

constexpr int kOneSampleMs = 55;

void addFilm(const char* name, int fromSecond, int toSecond, bool autoSync = false)
{
    writeTelemetry(sandbox().path(name), filmWanderingCar(fromSecond, toSecond));
    addPretendedVideo(name, (toSecond - fromSecond) * 1000, autoSync);
}

std::vector<eSyncCandidate> candidatesOf(const std::vector<double>& log, const std::vector<double>& camera)
{
    eProgress unseen;
    return findSyncCandidates({log, camera}, 10, unseen);
}

}  // namespace

TEST(AutoSync, PutsAVideoWhereItsTelemetryFitsTheLog)
{
    addWanderingLog(300);
    addPretendedVideo("before.mp4", 7000);
    addFilm("run.mp4", 60, 180);
    const std::vector<eSyncCandidate> candidates = autoSyncVideo(1);
    ASSERT_GE(candidates.size(), 2U);
    EXPECT_NEAR(theVideoFiles.files()[1].start, 60'000, kOneSampleMs);
    EXPECT_EQ(qualityText(candidates[0]), "Excellent");
    EXPECT_THAT(sandbox().user.messages, IsEmpty());

    // A candidate finds its file after the set has changed, and does nothing once that is gone.
    theVideoFiles.moveFileLeft(1);
    applySyncCandidate(candidates[1]);
    const int start = theVideoFiles.getStartTime();
    EXPECT_NEAR(start, candidates[1].offsetMs, 1);
    theVideoFiles.removeFile(0);
    applySyncCandidate(candidates[0]);
    EXPECT_EQ(theVideoFiles.getStartTime(), start);
}

TEST(AutoSync, RunsForTheFirstFileOpenedIfTheOptionIsOn)
{
    addWanderingLog(300);
    addFilm("a.mp4", 100, 220, true);
    addFilm("b.mp4", 10, 40, true);
    EXPECT_NEAR(theVideoFiles.getStartTime(), 100'000, kOneSampleMs);
    EXPECT_EQ(sandbox().user.progressDisplays, 1);

    theVideoFiles.clear();
    theOptions.autosyncVideo = false;
    addPretendedVideo("a.mp4", 120'000, true);
    EXPECT_EQ(theVideoFiles.getStartTime(), 0);
}

TEST(AutoSync, MovesNothingWhenFileOrLogDoesNotServe)
{
    addWanderingLog(300);
    addFilm("short.mp4", 60, 80);
    addPretendedVideo("plain.mp4", 20'001);
    writeTelemetry(sandbox().path("parked.mp4"), recordTelemetry(30, 18, [](double) { return eCameraFix{48, 11, 5}; }));
    addPretendedVideo("parked.mp4", 30'000);
    addFilm("good.mp4", 60, 120);
    for (const int file : {0, 1, 2})
        EXPECT_THAT(autoSyncVideo(file), IsEmpty());

    declareChannels({{.name = "gps.speed", .unit = "km/h"}, {.name = "gps.status", .type = "u8"}});
    addTestLog(150'000);
    fillChannelWith("gps.speed", 25, wanderingSpeed);
    fillConstantChannel("gps.status", 25, 2);
    EXPECT_THAT(autoSyncVideo(3), IsEmpty());
    EXPECT_EQ(theVideoFiles.getStartTime(), 0);
    EXPECT_THAT(sandbox().user.messages,
                ElementsAre("This file is too short for automatic synchronization.-",
                            StartsWith("This video file does not contain supported metadata.")));
}

TEST(SyncCandidates, TheCorrelationIsPearsonsOverTheCamerasPlausibleSpeeds)
{
    std::vector<double> log(120, 1);
    std::vector<double> camera(130, 80);
    std::fill_n(log.begin(), 50, 0);
    std::fill_n(camera.begin(), 35, 6);
    std::fill_n(camera.begin() + 110, 10, 5);
    std::fill_n(camera.begin() + 120, 10, 80.1);
    EXPECT_NEAR(correlationAtLag({log, camera}, 10).value_or(0), 1 / std::sqrt(3), 1e-12);
    EXPECT_EQ(correlationAtLag({log, camera}, 11), std::nullopt);
}

TEST(SyncCandidates, EqualThoseOfTheDirectSum)
{
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0, 0.3);
    const auto series = [&](int length, const std::function<double(int)>& valueAt) {
        std::vector<double> values;
        for (int i = 0; i < length; ++i)
            values.push_back(valueAt(i));
        return values;
    };
    const auto drive = [&](int i) { return wanderingSpeed(i / 10.0) + noise(random); };
    const auto withGap = [&](int i) { return i > 1000 && i < 2500 ? 0 : drive(i); };
    const auto withStopsAndSpikes = [&](int i) { return i % 300 < 60 ? 2 : i % 97 == 0 ? 200 : drive(i + 2600); };
    const auto sameLaps = [](int i) { return 20.0 + i % 600 / 20.0 + i % 7; };
    const auto withoutPeak = [](int i) { return 10 + i * i / 20'000.0; };

    const std::pair<std::vector<double>, std::vector<double>> cases[] = {
        {series(4000, withGap), series(900, withStopsAndSpikes)},
        {series(700, drive), series(3000, drive)},
        {series(4000, sameLaps), series(800, sameLaps)},
        {series(2000, drive), series(600, withoutPeak)}};
    for (const auto& [log, camera] : cases)
        EXPECT_THAT(candidatesOf(log, camera), AllOf(Not(IsEmpty()), Eq(findCandidatesByDirectSum({log, camera}))));
    EXPECT_EQ(candidatesOf(cases[3].first, cases[3].second).front().score, std::numeric_limits<int>::max());
    EXPECT_THAT(candidatesOf({}, {}), IsEmpty());
    EXPECT_THAT(candidatesOf(series(2000, drive), series(99, drive)), IsEmpty());
}

TEST(SyncCandidates, AreDescribedForTheSummary)
{
    const std::pair<eSyncCandidate, const char*> cases[] = {
        {{.correlation = 0.995, .offsetMs = -83'456.7}, "-01:23.456 99.5% Excellent"},
        {{.correlation = 0.95, .offsetMs = -40}, "-00:00.040 95.0% Good"},
        {{.lag = 1, .correlation = 0.949, .offsetMs = -0.5}, "00:00.000 94.9% Moderate"},
        {{.correlation = -0.3, .offsetMs = 6'000'000}, "100:00.000 -30.0% No Correlation"}};
    for (const auto& [candidate, text] : cases)
        EXPECT_EQ(offsetText(candidate) + " " + correlationText(candidate) + " " + qualityText(candidate), text);
}
