#include "Engine/Base/Notifier.h"
#include "Support/TestVideos.h"
#include "Yardstick.h"

namespace {

constexpr double kHertz = 18;

std::vector<double> speedsBetween(double fromSecond, double toSecond)
{
    std::vector<double> speeds;
    for (int i = 0; i < (toSecond - fromSecond) * kHertz; ++i)
        speeds.push_back(wanderingSpeed(fromSecond + i / kHertz));
    return speeds;
}

/// Seventeen minutes of video against an hour of log; the yardstick sums every lag pair by pair.
void videoSynchronisation(benchmark::State& state)
{
    const std::vector<double> log = speedsBetween(0, 3600);
    const std::vector<double> camera = speedsBetween(900, 900 + 17 * 60);
    const eSpeedSeries speeds{log, camera};
    eProgress unseen;
    std::vector<eSyncCandidate> found;
    const auto sumDirectly = [&] {
        if (findCandidatesByDirectSum(speeds) != found || found.empty())
            state.SkipWithError("the candidates differ from the direct sum's");
    };
    measureAgainst(
        state, [&] { found = findSyncCandidates(speeds, 10, unseen); }, sumDirectly);
}

}  // namespace

BENCHMARK(videoSynchronisation)->Iterations(1)->Unit(benchmark::kMillisecond);
