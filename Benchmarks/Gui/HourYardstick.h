// The yardstick of the analysis panes: each must rebuild in less time than its log takes to load.
#pragma once

#include "Engine/Channels/LogMap.h"
#include "Engine/Laps/LapDetector.h"
#include "Engine/Laps/LogOrder.h"
#include "Support/Logs/HourLog.h"
#include "Yardstick.h"

/// The work finds the one-hour log freshly loaded each time.
template <typename Work>
void measureAgainstLoadingAnHour(benchmark::State& state, Work work)
{
    theLogMap.loadProjectDef();
    loadHourLog();
    measureAgainst(state, work, [] { loadHourLog(); });
    clearLapModel();
}
