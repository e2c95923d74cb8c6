// What the fuzz entries of the seeded generators share: their input is only a seed, so every run makes new logs,
// and a result that differs from the generator's account aborts with the difference and the seed.
#pragma once

#include "Engine/Channels/LogMap.h"
#include "Engine/Store/LogStore.h"
#include "Support/Sandbox.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <wx/init.h>

/// FNV-1a, so that every byte of the input moves the seed.
inline std::uint64_t seedOf(const std::uint8_t* data, std::size_t size)
{
    std::uint64_t seed = 0xCBF29CE484222325;
    for (std::size_t index = 0; index < size; ++index)
        seed = (seed ^ data[index]) * 0x100000001B3;
    return seed;
}

/// Runs the check that the input's first byte chooses (-1 for an empty input) with the input's seed, the project's
/// channels loaded in batch mode and a user folder of its own, and aborts with what differs.
inline void checkGeneratedSeed(const std::uint8_t* data, std::size_t size,
                               std::string (*choose)(int choice, std::uint64_t seed))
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

    const std::string difference = choose(size == 0 ? -1 : data[0] % 4, seedOf(data, size));
    if (!difference.empty()) {
        std::fprintf(stderr, "%s\n", difference.c_str());
        std::abort();
    }
}
