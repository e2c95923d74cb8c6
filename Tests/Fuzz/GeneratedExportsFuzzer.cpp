// Runs the seeded generator of exports without end: every run makes new logs and new exports of them, and a file
// that differs from the generator's account aborts with the difference and the seed.

#include "GeneratedSeed.h"
#include "Support/Logs/GeneratedExports.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkGeneratedSeed(data, size, [](int choice, std::uint64_t seed) -> std::string {
        switch (choice) {
        case 0: return checkGeneratedGpsExports(seed);
        case 1: return checkGeneratedTrackExports(seed);
        default: return checkGeneratedCsvExports(seed);
        }
    });
    return 0;
}
