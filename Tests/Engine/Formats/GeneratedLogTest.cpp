// Logs with random layouts, read back sample by sample against the generators' own account (GeneratedLogs.h).
// The fuzz entry GeneratedLogsFuzzer.cpp runs the same generators for as long as it is let.

#include "Engine/Channels/LogMap.h"
#include "Support/Logs/GeneratedLogs.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint64_t kPacketCases = 800;
constexpr std::uint64_t kPacketFileCases = 40;
constexpr std::uint64_t kFixedRecordCases = 700;

class GeneratedLogs : public testing::Test {
protected:
    void SetUp() override { theLogMap.loadProjectDef(); }
};

TEST_F(GeneratedLogs, PacketLogsHoldEverySampleTheirFramesCarry)
{
    for (std::uint64_t seed = 0; seed < kPacketCases; ++seed)
        ASSERT_EQ(checkGeneratedPacketLogs(seed, eLogReading::Packets), "");
}

TEST_F(GeneratedLogs, PacketLogFilesHoldEverySampleTheirFramesCarry)
{
    for (std::uint64_t seed = 0; seed < kPacketFileCases; ++seed)
        ASSERT_EQ(checkGeneratedPacketLogs(seed), "");
}

TEST_F(GeneratedLogs, FixedRecordLogsHoldEveryVariableOfEveryRecord)
{
    for (std::uint64_t seed = 0; seed < kFixedRecordCases; ++seed)
        ASSERT_EQ(checkGeneratedZorLogs(seed), "");
}

}  // namespace
