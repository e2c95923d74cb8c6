// Runs the seeded generators of logs without end: every run makes new layouts of sound logs, and a store that
// differs from the generator's account aborts with the difference and the seed.

#include "GeneratedSeed.h"
#include "Support/Logs/GeneratedLogs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkGeneratedSeed(data, size, [](int choice, std::uint64_t seed) -> std::string {
        switch (choice) {
        case 1:
        case 2: return checkGeneratedPacketLogs(seed, eLogReading::Packets);
        case 3: return checkGeneratedZorLogs(seed);
        default: return checkGeneratedPacketLogs(seed);
        }
    });
    return 0;
}
