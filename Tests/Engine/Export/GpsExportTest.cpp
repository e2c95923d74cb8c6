#include "Engine/Base/Files.h"
#include "Engine/Base/Text.h"
#include "Engine/Export/ExportGPSToTRC.h"
#include "Engine/Export/ExportSerialGPS.h"
#include "Support/Engine/RunProgram.h"
#include "Support/Sandbox.h"
#include "Support/TestChannels.h"
#include "Support/TestGraphs.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class GpsExport : public testing::Test {
protected:
    void SetUp() override
    {
        declareChannels({{.name = "gps.latitude", .type = "s32", .divider = 1e7},
                         {.name = "gps.longitude", .type = "s32", .divider = 1e7},
                         {.name = "gps.speed", .type = "u16", .divider = 100},
                         {.name = "gps.serialNumber", .type = "u8"}});
        addTestLog(kTicks);
        tab = tabShowing({"gps.serialNumber", "gps.speed", "gps.longitude", "gps.latitude"});
        path = sandbox().path("gps.h");
    }

    static void logFixes(const std::vector<double>& latitudes, const std::vector<double>& longitudes,
                         const std::vector<double>& speeds, const std::vector<double>& serialNumbers)
    {
        fillChannel("gps.latitude", 25, latitudes);
        fillChannel("gps.longitude", 25, longitudes);
        fillChannel("gps.speed", 25, speeds);
        fillChannel("gps.serialNumber", 25, serialNumbers);
    }

    std::string exported(eGraphLogExporter&& exporter) const
    {
        EXPECT_TRUE(exporter.exportAndReport(path, tab, 0, kTicks));
        return fileContent(path);
    }

    static constexpr int kTicks = 12000;
    eGraphTab tab;
    wxString path;
};

TEST_F(GpsExport, TraceHoldsEverySecondNewFixWithTheLoggedIntegers)
{
    logFixes({0, 10.4999997, 10.5, 1, 48.2512345}, {0, 20.2499996, 20.25, 1, -0.0000001}, {0, 0, 123.45, 0, 36},
             {1, 1, 2, 3, 4});
    EXPECT_EQ(exported(eExportGPSToTRC()), "     1)        5.0 Rx           0400  8  06 42 2c 40 0c 11 e7 a0 \n"
                                           "     2)        5.1 Rx           0401  8  0d 65 00 00 00 00 00 03 \n"
                                           "     3)       15.0 Rx           0400  8  1c c2 8d d9 ff ff ff ff \n"
                                           "     4)       15.1 Rx           0401  8  03 e8 00 00 00 00 01 03 \n");
    EXPECT_THAT(sandbox().user.messages, ElementsAre("minDlength=5, selectionStart=0, selectionEnd=12000"));
}

TEST_F(GpsExport, WaitsForAllChannelsAndThenHoldsTheSlowerOnes)
{
    fillChannel("gps.latitude", 25, {1, 2, 3, 4});
    fillChannel("gps.serialNumber", 25, {1, 2, 3, 4});
    fillChannel("gps.longitude", 5, {7}, 15);
    fillChannel("gps.speed", 1, {7.3});
    const std::string header = exported(eExportSerialGPS());
    EXPECT_THAT(header, HasSubstr("= {\n\t\"$GNGGA,053740.000,0200.0000,N,00700.0000,E,"));
    EXPECT_THAT(header, HasSubstr(",0400.0000,N,00700.0000,E,"));
    EXPECT_THAT(header, HasSubstr(",7.30,K,"));
    EXPECT_THAT(header, HasSubstr("FRAMES_CNT = 4;"));
}

TEST_F(GpsExport, HeaderCompilesAndItsChecksumsAreRight)
{
    logFixes({10.5, 0, -33.25, 0, 48.2512345}, {20.25, 0, -0.5, 0, 179.1}, {123.45, 0, 0.05, 0, 7.5}, {1, 2, 3, 4, 5});
    const std::string header = exported(eExportSerialGPS());
    EXPECT_TRUE(header.starts_with(R"(#ifndef SERIALGPSDATA_H_
#define SERIALGPSDATA_H_

#include <string>

std::string SerialGpsData[] = {
	"$GNGGA,053740.000,1030.0000,N,02015.0000,E,1,08,1.1,63.8,M,15.2,M,,0000*70\r\n",
	"$GNVTG,79.65,T,,M,2.69,N,123.45,K,A*12\r\n",
)")) << header;
    for (const char* fields : {",3315.0000,S,00030.0000,W,", ",0.05,K,", ",4815.0740,N,17906.0000,E,", ",7.50,K,"})
        EXPECT_THAT(header, HasSubstr(fields));
    EXPECT_TRUE(header.ends_with("};\n\nconst int FRAMES_CNT = 6;\n\n#endif /*SERIALGPSDATA_H_*/\n"));
    EXPECT_THAT(sandbox().user.messages, ElementsAre("Export finished"));

    sandbox().write("check.cpp", R"(#include "gps.h"
        static_assert(sizeof SerialGpsData / sizeof *SerialGpsData == FRAMES_CNT, "count");
        int main() {
            for (const std::string& line : SerialGpsData) {
                int sum = std::stoi(line.substr(line.find('*') + 1), nullptr, 16);
                for (char c : line.substr(1, line.find('*') - 1))
                    sum ^= c;
                if (sum != 0)
                    return 1;
            }
        })");
    const eProgramResult compiled = runProgram({"c++", "-o", "check", "check.cpp"});
    ASSERT_EQ(compiled.exitCode, 0) << compiled.errors;
    EXPECT_EQ(runProgram({"./check"}).exitCode, 0);
}

TEST_F(GpsExport, SaysWhatIsMissingOrCouldNotBeWrittenAndClaimsNoSuccess)
{
    const wxString nowhere = sandbox().path("no/file");
    EXPECT_FALSE(eExportGPSToTRC().exportAndReport(nowhere, tab, 0, kTicks));
    EXPECT_FALSE(eExportSerialGPS().exportAndReport(nowhere, tab, 0, kTicks));
    tab.removeGraph(0);
    EXPECT_FALSE(eExportGPSToTRC().exportAndReport(path, tab, 0, kTicks));
    EXPECT_FALSE(eExportSerialGPS().exportAndReport(path, eGraphTab(), 0, kTicks));

    const std::string notSaved = "File '" + toUtf8(nowhere) + "' could not be saved.";
    const std::string needs =
        "\n\nChannels gps.longitude/gps.latitude/gps.speed and gps.serialNumber need to be added to the graphlog.";
    EXPECT_THAT(sandbox().user.messages, ElementsAre(notSaved, notSaved, "Failed to save gps trace file." + needs,
                                                     "Failed to save gps text file." + needs));
    EXPECT_FALSE(tryReadWholeFile(path));
}

}  // namespace
