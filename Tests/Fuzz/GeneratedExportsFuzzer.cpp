// Runs the seeded generator of exports without end: the input is only a seed, so every run makes new logs and new
// exports of them, and a file that differs from the generator's account aborts with the difference and the seed.

#include "Engine/Channels/LogMap.h"
#include "Engine/Store/LogStore.h"
#include "Support/Logs/GeneratedExports.h"
#include "Support/Sandbox.h"

#include <cstdio>
#include <cstdlib>

#include <wx/init.h>

namespace {

/// FNV-1a, so that every byte of the input moves the seed.
std::uint64_t seedOf(const std::uint8_t* data, std::size_t size)
{
    std::uint64_t seed = 0xCBF29CE484222325;
    for (std::size_t index = 0; index < size; ++index)
        seed = (seed ^ data[index]) * 0x100000001B3;
    return seed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const wxInitializer toolkit;
    static eSandbox box;
    static const bool prepared = [] {
        theLogMap.loadProjectDef();
        theLogStore.batchMode = true;
        return true;
    }();
    (void)prepared;
    box.user = {};

    const std::uint64_t seed = seedOf(data, size);
    std::string difference;
    switch (size == 0 ? 2 : data[0] % 4) {
    case 0: difference = checkGeneratedGpsExports(seed); break;
    case 1: difference = checkGeneratedTrackExports(seed); break;
    default: difference = checkGeneratedCsvExports(seed); break;
    }
    if (!difference.empty()) {
        std::fprintf(stderr, "%s\n", difference.c_str());
        std::abort();
    }
    return 0;
}
