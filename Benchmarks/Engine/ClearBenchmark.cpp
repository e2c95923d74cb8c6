// Clearing many logs: what stays with the process afterwards, against what it held before the first load.

#include "Engine/Channels/LogMap.h"
#include "Engine/Formats/PacketLogFile.h"
#include "Engine/Project/OpenLog.h"
#include "ProcessMemory.h"
#include "Support/Logs/HourLog.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

namespace {

constexpr double kMegabyte = 1e6;
constexpr int kLogs = 20;

/// Twenty one-hour logs, loaded one behind the other and then cleared, in each round. The ratio is what stays after
/// clearing above what was resident before the first load, against what the logs took: near 0.
void clearingTwentyHours(benchmark::State& state)
{
    const wxString log = hourLog().path;
    unloadLogs();
    const double before = statusBytes("VmRSS:");
    double loaded = 0;
    double cleared = 0;
    for ([[maybe_unused]] auto round : state) {
        for (int file = 0; file < kLogs; ++file) {
            if (wxString error; !thePacketLogFile.load(log, error, file > 0))
                throw std::runtime_error(error.utf8_string());
        }
        loaded = statusBytes("VmRSS:");
        unloadLogs();
        cleared = statusBytes("VmRSS:");
    }
    state.counters["beforeMB"] = before / kMegabyte;
    state.counters["peakMB"] = statusBytes("VmHWM:") / kMegabyte;
    state.counters["loadedMB"] = loaded / kMegabyte;
    state.counters["clearedMB"] = cleared / kMegabyte;
    state.counters["ratio"] = (cleared - before) / (loaded - before);
}

}  // namespace

BENCHMARK(clearingTwentyHours)->Iterations(3)->Unit(benchmark::kMillisecond);
