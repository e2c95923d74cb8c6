#include "Engine/Graph/Playback.h"

#include "Engine/Base/Broadcast.h"
#include "Engine/Base/Saturate.h"
#include "Engine/Graph/BaseLapAxis.h"
#include "Engine/Graph/LapPass.h"
#include "Engine/Store/LogStore.h"
#include "Platform/Clock.h"

namespace {

constexpr std::int64_t kNanosecondsPerMs = 1'000'000;

/// On the distance axis the speed is the mean over this many steps ahead, which smooths it.
constexpr int kStepsAhead = 16;
constexpr double kLeastAdvance = 0.125;

const eSubscription theStopBeforeLoad = theBroadcast.subscribe([](eChange change) {
    if (change == eChange::LoadStarting)
        setPlaybackRunning(false);
});

ePlaybackStep stepByDistance(double cursor, double ticks)
{
    const int lapEnd = theLogStore.laps[theLogStore.baseLap].endTick;
    const int from = baseLapTickAt(roundToInt(cursor));
    const int ahead = truncateToInt(from + ticks * kStepsAhead);
    const eMillimetres distance = theLogStore.distanceTable[std::min(ahead, lapEnd)] - theLogStore.distanceTable[from];
    const double units = static_cast<double>(distance) / kMillimetresPerAxisUnit / kStepsAhead;
    if (units < kLeastAdvance && ahead > lapEnd)
        return {0, true};
    return {std::max(std::trunc(units / kLeastAdvance), 1.0) * kLeastAdvance, false};
}

}  // namespace

void setPlaybackRunning(bool running)
{
    if (std::exchange(theLogStore.playing, running) != running)
        theBroadcast.send(eChange::Playback);
}

bool isLiveLogging()
{
    return theLogStore.visibleTickCount == 0;
}

int ePlaybackClock::step()
{
    const std::int64_t now = performanceCounter() / kNanosecondsPerMs;
    const std::optional<std::int64_t> last = std::exchange(m_lastMs, now);
    return last ? clampToInt(now - *last) : kFirstStepMs;
}

ePlaybackStep playbackStep(double cursor, int elapsedMs)
{
    const double ticks = static_cast<double>(elapsedMs) / kMillisecondsPerTick;
    ePlaybackStep step = eLapComparison::current().byDistance ? stepByDistance(cursor, ticks) : ePlaybackStep{ticks};
    step.atEnd = step.atEnd || cursor + step.advance >= theLogStore.visibleLength();
    return step;
}
