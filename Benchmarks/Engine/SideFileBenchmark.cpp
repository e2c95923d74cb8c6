// Reading and saving the side file of a log with many bookmarks: the process's peak against the file's size.

#include "Engine/Laps/SideFile.h"
#include "Engine/Project/SafeOverwrite.h"
#include "Engine/Store/LogStore.h"
#include "ProcessMemory.h"
#include "Support/GeneratedBookmarks.h"
#include "Support/Sandbox.h"
#include "Support/TestChannels.h"

#include <benchmark/benchmark.h>

#include <fstream>

#include <malloc.h>

namespace {

constexpr double kMegabyte = 1e6;
constexpr int kLogTicks = 10 * 3600 * 500;

/// Written a bookmark at a time, so that the process holds no more of it than the reader may. Returns its size.
double writeSideFile(const wxString& path, int bookmarks)
{
    std::ofstream file(path.utf8_string(), std::ios::binary);
    eBookmarkGenerator generator(1, kLogTicks, false);
    file << sideFileHead();
    eBookmark expected;
    for (int count = 0; count < bookmarks; ++count)
        file << generator.next(expected);
    file << sideFileTail();
    return static_cast<double>(file.tellp());
}

/// The whole process's peak while it reads a side file of so many bookmarks, in the program's own form, against
/// three times the file's size plus 40 MB: at most 1.
void sideFileMemoryAgainstItsSize(benchmark::State& state)
{
    const int bookmarks = static_cast<int>(state.range(0));
    theLogStore.clear();
    addTestLog(kLogTicks);
    const wxString log = sandbox().path("long.vdxlog");
    const double size = writeSideFile(sideFilePath(log), bookmarks);
    malloc_trim(0);
    const double before = statusBytes("VmRSS:");
    std::ofstream("/proc/self/clear_refs") << "5";  // forgets the peak so far
    for ([[maybe_unused]] auto round : state) {
        theLogStore.editBookmarks().clear();
        if (!loadMetadata(log, 0))
            state.SkipWithError("The side file was not read.");
    }
    const double peak = statusBytes("VmHWM:");
    state.counters["fileMB"] = size / kMegabyte;
    state.counters["beforeMB"] = before / kMegabyte;
    state.counters["peakMB"] = peak / kMegabyte;
    state.counters["ratio"] = peak / (3 * size + 40 * kMegabyte);
    state.counters["bookmarks"] = static_cast<double>(theLogStore.bookmarks().size());
}

/// What the process's peak grows by while it saves the side file of so many bookmarks as a project's save does, which
/// first checks that the file there can still be read, once as it was read and once with a title changed, against a
/// tenth of the file's size: at most 1. A tree of the document takes sixteen times the file.
void sideFileSaveMemoryAgainstItsSize(benchmark::State& state)
{
    const int bookmarks = static_cast<int>(state.range(0));
    theLogStore.clear();
    addTestLog(kLogTicks);
    const wxString log = sandbox().path("long.vdxlog");
    theLogStore.loadedFiles[0].path = log;
    const double size = writeSideFile(sideFilePath(log), bookmarks);
    if (!loadMetadata(log, 0))
        state.SkipWithError("The side file was not read.");
    malloc_trim(0);
    const double before = statusBytes("VmRSS:");
    std::ofstream("/proc/self/clear_refs") << "5";  // forgets the peak so far
    for ([[maybe_unused]] auto round : state) {
        const bool unchanged = saveSideFile(0);
        theLogStore.editBookmarks().front().title += "!";
        if (!unchanged || !saveSideFile(0))
            state.SkipWithError("The side file was not saved.");
    }
    const double peak = statusBytes("VmHWM:");
    state.counters["fileMB"] = size / kMegabyte;
    state.counters["beforeMB"] = before / kMegabyte;
    state.counters["peakMB"] = peak / kMegabyte;
    state.counters["ratio"] = (peak - before) / (0.1 * size);
}

}  // namespace

BENCHMARK(sideFileMemoryAgainstItsSize)->Arg(200000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(sideFileSaveMemoryAgainstItsSize)->Arg(200000)->Iterations(1)->Unit(benchmark::kMillisecond);
