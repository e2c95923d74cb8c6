#include "Platform/CrashReporter.h"

#include "Support/Sandbox.h"

#include <csignal>

#include <gmock/gmock.h>

TEST(CrashReporter, ReportsToStandardErrorAndToTheFileAndStillDies)
{
    const auto crash = [] {
        installCrashReporter("Example 1_2");
        std::abort();
    };

    EXPECT_EXIT(crash(), testing::KilledBySignal(SIGABRT), "Example 1_2 crashed with SIGABRT\n.*PlatformTests");
    EXPECT_THAT(fileContent(crashReportPath()), testing::ContainsRegex("^Example 1_2 crashed with SIGABRT\n.*0x"));
}
