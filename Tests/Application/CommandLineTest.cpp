#include "Application/CommandLine.h"

#include "Support/Sandbox.h"

#include <gmock/gmock.h>

TEST(CommandLine, AnExportTakesTheArgumentsUpToTheNextOption)
{
    const eCommandLine line = parseCommandLine(
        {"-csv-export", "a.xml", "a.vdxlog", "b.vdxlog", "-csv-export", "b.xml", "-dev", "c.vdxlog", "-csv-export"});

    const std::vector<eCsvExportRequest> expected{{"a.xml", {"a.vdxlog", "b.vdxlog"}}, {"b.xml", {}}};
    EXPECT_EQ(line.csvRequests, expected);
    EXPECT_TRUE(line.developer);
    EXPECT_TRUE(parseCommandLine({"-csv-export"}).csvExport);
    EXPECT_FALSE(parseCommandLine({"-csv-export", "-c"}).compressionTest);
    EXPECT_FALSE(parseCommandLine({"-CSV-EXPORT", "a.xml"}).csvExport);
}

TEST(CommandLine, OnlyTheFirstArgumentNamesAProjectAndItKeepsItsSpelling)
{
    wxSetWorkingDirectory(sandbox().path("home"));

    EXPECT_EQ(parseCommandLine({"Dir/My$HOME.TMPROJECT"}).projectPath, sandbox().path("home/Dir/My$HOME.TMPROJECT"));
    EXPECT_EQ(parseCommandLine({"../Spa.TmArchive", "-t"}).archivePath, sandbox().path("Spa.TmArchive"));
    EXPECT_EQ(parseCommandLine({"-dev", "Spa.tmproject"}).projectPath, "");
}
