// Detecting the laps of a one-hour log, generating its track and timing all sections, against loading that log.

#include "Engine/Base/Saturate.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Laps/LapDetector.h"
#include "Engine/Laps/LapTable.h"
#include "Engine/Laps/LogOrder.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Track/Projection.h"
#include "Support/Logs/HourLog.h"
#include "Yardstick.h"

namespace {

void lapsOfAnHour(benchmark::State& state)
{
    const eSimulatedPosition line = hourLog().crossings.front().position;
    theLogMap.loadProjectDef();
    loadHourLog();
    theLapDetector.startPoint = latLonToMercator(roundToInt(line.longitude * kGpsUnitsPerDegree),
                                                 roundToInt(line.latitude * kGpsUnitsPerDegree));
    const auto findAndTime = [&] {
        theLapDetector.detectLaps();
        theReferenceTrack.ensureForLaps();
        if (theLapDetector.userLapStarts.size() != hourLog().crossings.size() || theLapTable.sectionDuration(0, 1) <= 0)
            state.SkipWithError("the laps were not found and timed");
        theReferenceTrack.clear();
    };
    measureAgainst(state, findAndTime, [] { loadHourLog(); });
    clearLapModel();
}

}  // namespace

BENCHMARK(lapsOfAnHour)->Iterations(5)->Unit(benchmark::kMillisecond);
