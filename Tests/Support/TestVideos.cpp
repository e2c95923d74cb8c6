#include "Support/TestVideos.h"

#include "Engine/Channels/Ticks.h"
#include "Engine/Video/VideoFileSet.h"
#include "Support/Sandbox.h"
#include "Support/TestChannels.h"

namespace {

bool isPeak(std::span<const double> series, int i)
{
    return i > 0 && i + 1 < std::ssize(series) && series[i] > std::max(series[i - 1], series[i + 1]);
}

int scoreByDirectSum(const eSpeedSeries& speeds, int lag)
{
    std::int64_t sum = 0;
    for (int i = 0; i < std::ssize(speeds.log); ++i) {
        if (!isPeak(speeds.log, i))
            continue;
        int nearest = std::numeric_limits<int>::max();
        for (int j = 0; j < std::ssize(speeds.camera); ++j)
            nearest = isPeak(speeds.camera, j) ? std::min(nearest, std::abs(i + lag - j)) : nearest;
        sum += nearest;
    }
    return clampToInt(sum);
}

}  // namespace

void addPretendedVideo(std::string_view name, int durationMs, bool autoSync)
{
    setVideoProbe([durationMs](const wxString&) { return eVideoFacts{durationMs}; });
    theVideoFiles.addFile(sandbox().path(name), autoSync);
}

void addWanderingLog(int seconds)
{
    declareChannels({{.name = "gps.speed", .unit = "km/h", .divider = 10}});
    addTestLog(seconds * kTicksPerSecond);
    fillChannelWith("gps.speed", 25, [](double second) { return wanderingSpeed(second) * kKmhPerMetrePerSecond; });
}

eTelemetryTrack filmWanderingCar(double fromSecond, double toSecond, double hertz)
{
    return recordTelemetry(toSecond - fromSecond, hertz, [fromSecond](double second) {
        return eCameraFix{48.25, -11.5, wanderingSpeed(fromSecond + second)};
    });
}

std::vector<eSyncCandidate> findCandidatesByDirectSum(const eSpeedSeries& speeds)
{
    const int reach = static_cast<int>(std::max(speeds.log.size(), speeds.camera.size()));
    std::vector<eSyncCandidate> records;
    for (int first = -reach; first <= reach; first += 100) {
        std::optional<eSyncCandidate> best;
        for (int lag = first; lag < first + 100 && lag <= reach; ++lag) {
            const std::optional<double> correlation = correlationAtLag(speeds, lag);
            if (correlation && (!best || *correlation > best->correlation))
                best = {.lag = lag, .correlation = *correlation};
        }
        if (best) {
            best->score = scoreByDirectSum(speeds, best->lag);
            records.push_back(*best);
        }
    }
    std::stable_sort(records.begin(), records.end(), [](const eSyncCandidate& a, const eSyncCandidate& b) {
        return std::pair(-a.correlation, a.score) < std::pair(-b.correlation, b.score);
    });

    std::vector<eSyncCandidate> picked;
    for (std::size_t i = 0; i < records.size() && i < 100 && picked.size() < 10; ++i) {
        if (std::all_of(picked.begin(), picked.end(),
                        [&](const eSyncCandidate& other) { return std::abs(other.lag - records[i].lag) >= 500; }))
            picked.push_back(records[i]);
    }
    return picked;
}
