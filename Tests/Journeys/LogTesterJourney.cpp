#include "Engine/Base/Text.h"
#include "Platform/Paths.h"
#include "Support/Engine/Program.h"
#include "Support/Sandbox.h"

#include <filesystem>

#include <gmock/gmock.h>

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

/// The tester writes beside the program, so it gets a folder of its own, with nothing left from earlier runs.
wxString copyProgramWithSamples()
{
    namespace fs = std::filesystem;
    const fs::path built = toUtf8(builtProgramFolder());
    const fs::path copy = toUtf8(sandbox().path("Program"));
    fs::create_directories(copy / "SampleData");
    fs::copy(built / "tracemill", copy);
    for (const char* data : {"Xml", "Resources"})
        fs::create_directory_symlink(built / data, copy / data);
    for (const char* folder : {"SampleData/Circuit", "SampleData/Engine", "SampleData/Failures"}) {
        fs::create_directory(copy / folder);
        for (const fs::path& file : fs::directory_iterator(built / folder)) {
            if (file.extension() != ".csv" && file.extension() != ".report")
                fs::copy(file, copy / folder);
        }
    }
    return sandbox().path("Program");
}

std::string sample(const std::string& name)
{
    return fileContent(sandbox().path("Program/SampleData/" + name));
}

}  // namespace

TEST(LogTester, RunsTheSamplesAndSumsUpTheirFailures)
{
    eProgram program({"-logtest"}, copyProgramWithSamples());
    program.waitForFrame("Quintrel TRACEMILL log tester");
    const eScreenRect window = eProgram::activeWindowRect();
    const auto clickButton = [&](int fromRight) {
        eProgram::click(window.left + window.width - fromRight, window.top + window.height - 27);
    };
    clickButton(170);
    program.waitUntil("errors.txt", [] { return !sample("errors.txt").empty(); });
    eProgram::saveScreenshot("log-tester");
    clickButton(50);
    EXPECT_EQ(program.waitForExit(), 0);

    EXPECT_THAT(sample("errors.txt"),
                AllOf(HasSubstr("ERROR: failed loading file: Corrupt.zornlog - "),
                      HasSubstr("ERROR: channel ecu.noSuchChannel not found\n"),
                      HasSubstr("NotXml.logtest\nERROR: Failed to load XML data.\n"), Not(HasSubstr("/Circuit/")),
                      Not(HasSubstr("/Engine/")), Not(HasSubstr("file: Stint1"))));
    EXPECT_THAT(sample("Circuit/Range.report"),
                HasSubstr("channel: '@SPEED'              -- alias -- unit: [km/h]\r\n"));
    EXPECT_THAT(sample("Circuit/TwoStints.txt"), HasSubstr("File loaded successfully: Stint2.vdxlog\n"));
    for (const char* csv : {"Circuit/Range.csv", "Circuit/TwoStints.csv", "Engine/Lite.csv", "Engine/Nova.csv"}) {
        EXPECT_THAT(sample(csv), StartsWith("TIME;")) << csv;
        EXPECT_GE(std::ranges::count(sample(csv), '\n'), 250) << csv;
    }
    EXPECT_FALSE(wxFileExists(userPath("config.xml")));
}
