// Every exporter over generated logs, against the generator's own account of what it must write.
#include "Support/Logs/GeneratedExports.h"

#include <gtest/gtest.h>

namespace {

TEST(GeneratedExports, CsvHoldsTheTrueValueOfEverySampleInEveryForm)
{
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        const std::string difference = checkGeneratedCsvExports(seed);
        ASSERT_TRUE(difference.empty()) << difference;
    }
}

TEST(GeneratedExports, GpsTraceAndHeaderHoldTheTruePositionsAndSpeeds)
{
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        const std::string difference = checkGeneratedGpsExports(seed);
        ASSERT_TRUE(difference.empty()) << difference;
    }
}

TEST(GeneratedExports, TrackDataHoldsEachChannelInItsPlace)
{
    for (std::uint64_t seed = 1; seed <= 150; ++seed) {
        const std::string difference = checkGeneratedTrackExports(seed);
        ASSERT_TRUE(difference.empty()) << difference;
    }
}

}  // namespace
