// Loading a long packet log: its time against that of inflating it, and its memory against its size; the distance
// table that ends the load against the whole of it.

#include "Engine/Base/Gzip.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Formats/PacketLogFile.h"
#include "Engine/Store/LogStore.h"
#include "ProcessMemory.h"
#include "Support/Logs/HourLog.h"
#include "Yardstick.h"

#include <algorithm>

#include <malloc.h>
#include <zlib.h>

namespace {

constexpr int kRounds = 10;
constexpr double kMegabyte = 1e6;

/// Inflates into one small buffer and throws the bytes away.
double inflateSeconds(const wxString& path)
{
    return secondsFor([&] {
        eBytes block(256 * 1024);
        gzFile file = gzopen(path.fn_str(), "rb");
        gzbuffer(file, 128 * 1024);
        while (gzfread(block.data(), 1, block.size(), file) > 0) {
        }
        gzclose(file);
    });
}

/// Gives the memory of earlier logs back, so that a load has to ask the system for it like a program's first.
void startAfresh(int hours)
{
    benchmark::DoNotOptimize(hourLog(hours));
    thePacketLogFile.close();
    theLogMap.loadProjectDef();
    malloc_trim(0);
}

double loadSeconds(int hours)
{
    startAfresh(hours);
    return secondsFor([&] { loadHourLog(hours); });
}

/// The best of each is compared, since other processes can only add time.
template <typename Measure, typename Yardstick>
void compare(benchmark::State& state, Measure measure, Yardstick yardstick)
{
    double best = HUGE_VAL;
    double bestYardstick = HUGE_VAL;
    for ([[maybe_unused]] auto round : state) {
        const double seconds = measure();
        state.SetIterationTime(seconds);
        best = std::min(best, seconds);
        bestYardstick = std::min(bestYardstick, yardstick());
    }
    state.counters["ratio"] = best / bestYardstick;
}

/// The aim is at most 0.6: the log is inflated faster than zlib could, while it is being parsed.
void loadAgainstInflating(benchmark::State& state)
{
    compare(
        state, [] { return loadSeconds(1); }, [] { return inflateSeconds(hourLog().path); });
    state.counters["logMB"] = static_cast<double>(hourLog().plainBytes) / kMegabyte;
}

/// The same load through zlib, as a file is read whose gzip header the fast inflater does not take.
void loadThroughZlibAgainstInflating(benchmark::State& state)
{
    setInflater(eInflater::Zlib);
    compare(
        state, [] { return loadSeconds(1); }, [] { return inflateSeconds(hourLog().path); });
    setInflater(eInflater::Fast);
}

/// About 2.
void loadTwoHoursAgainstOne(benchmark::State& state)
{
    compare(
        state, [] { return loadSeconds(2); }, [] { return loadSeconds(1); });
}

/// Integrating the speed of the one-hour log over its 1.8 million ticks, as after its last packet, into a table freed
/// before as a load frees it / loading that log. All of it lies on the load's path, after the inflating has ended.
void distanceTableAgainstLoad(benchmark::State& state)
{
    startAfresh(1);
    loadHourLog(1);
    double best = HUGE_VAL;
    const auto build = [&best] {
        theLogStore.distanceTable.clear();
        const double seconds = secondsFor([] { theLogStore.buildDistanceTable(); });
        best = std::min(best, seconds);
        return seconds;
    };
    compare(state, build, [] { return loadSeconds(1); });
    state.counters["bestMs"] = best * 1e3;
    if (!theLogStore.hasDistance())
        state.SkipWithError("the log has no distance");
}

/// The whole process's peak while it loads a log of so many hours against 1.3 times the inflated size plus 40 MB, and
/// what stays resident after the load against 1.1 times plus 40 MB: both at most 1.
void loadMemoryAgainstLog(benchmark::State& state)
{
    const int hours = static_cast<int>(state.range(0));
    const auto inflated = static_cast<double>(hourLog(hours).plainBytes);
    startAfresh(hours);
    std::ofstream("/proc/self/clear_refs") << "5";  // forgets the peak so far
    for ([[maybe_unused]] auto round : state)
        loadHourLog(hours);
    const double peak = statusBytes("VmHWM:");
    const double resident = statusBytes("VmRSS:");
    constexpr double kAllowance = 40 * kMegabyte;
    state.counters["logMB"] = inflated / kMegabyte;
    state.counters["peakMB"] = peak / kMegabyte;
    state.counters["residentMB"] = resident / kMegabyte;
    state.counters["ratio"] = peak / (1.3 * inflated + kAllowance);
    state.counters["residentRatio"] = resident / (1.1 * inflated + kAllowance);
    state.counters["samplesMB"] =
        static_cast<double>(eLogBuffer::allocatedPages()) * eLogBuffer::kPageBytes / kMegabyte;
    state.counters["distanceMB"] = static_cast<double>(theLogStore.distanceTable.bytes()) / kMegabyte;
}

}  // namespace

BENCHMARK(loadAgainstInflating)->Iterations(kRounds)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(loadThroughZlibAgainstInflating)->Iterations(kRounds)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(loadTwoHoursAgainstOne)->Iterations(kRounds)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(distanceTableAgainstLoad)->Iterations(kRounds)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(loadMemoryAgainstLog)->Arg(1)->Arg(4)->Arg(8)->Iterations(1)->Unit(benchmark::kMillisecond);
