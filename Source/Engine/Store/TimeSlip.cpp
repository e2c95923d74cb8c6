#include "Engine/Store/TimeSlip.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Base/Trace.h"
#include "Engine/Channels/Ticks.h"

void createBuffer(eLogChannelData& data, const eLogLap& base)
{
    data.openBuffer(kFrequency500Hz, base.startTick).appendEach<std::int16_t>(base.duration(), [](int) { return 0; });
}

void compareLapBuffers(eLogChannelData& data, const eLogLap& compared, const eLogLap& base,
                       const eDistanceTable& distance)
{
    const auto covered = [&](const eLogLap& lap, int ticks) {
        return distance[lap.startTick + ticks] - distance[lap.startTick];
    };
    const eMillimetres baseLength = covered(base, base.duration());
    debugTrace("lap1: %.3fm, lap2: %.3fm\n", covered(compared, compared.duration()) / 1000.0, baseLength / 1000.0);

    const int surplusTicks = compared.endTick - distance.tickFor(distance[compared.startTick] + baseLength);
    // The share of the surplus up to a tick, in whole ticks: summing a fraction tick by tick could end a tick short.
    const auto spreadUpTo = [&](int ticks) {
        return static_cast<int>(std::int64_t{surplusTicks} * ticks / std::max(compared.duration(), 1));
    };

    eLogBuffer& buffer = data.openBuffer(kFrequency500Hz, compared.startTick);
    int baseTicks = 0;
    int slip = 0;
    for (int ticks = 0; ticks < compared.duration(); ++ticks) {
        while (baseTicks < base.duration() && covered(base, baseTicks) < covered(compared, ticks))
            ++baseTicks;
        // Once the base lap's distance is used up, only the surplus still grows.
        const int lag = baseTicks < base.duration() ? ticks - baseTicks : slip - spreadUpTo(ticks);
        slip = truncateToInt<std::int16_t>(static_cast<double>(lag) + spreadUpTo(ticks + 1));
        buffer.append(static_cast<std::int16_t>(slip));
    }
}
