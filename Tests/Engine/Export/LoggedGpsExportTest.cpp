// The GPS exports and the CSV over a device log whose frames carry position and speed in one run of ids, as a GPS
// module sends them: two 32-bit channels and a 16-bit one behind them at the same rate.

#include "Engine/Base/ByteWriter.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Export/ExportCSV.h"
#include "Engine/Export/ExportGPSToTRC.h"
#include "Engine/Export/ExportSerialGPS.h"
#include "Engine/Formats/LogFile.h"
#include "Engine/Store/ChannelReader.h"
#include "Engine/Store/LogStore.h"
#include "Support/Logs/PacketLogWriter.h"
#include "Support/Sandbox.h"
#include "Support/TestGraphs.h"

#include <sstream>

#include <gmock/gmock.h>

namespace {

using enum eSpecType;
using testing::HasSubstr;

constexpr int kFixes = 40;

std::int32_t latitudeOf(int fix)
{
    return -400000000 + 123 * fix;  // -40 degrees, in 1e-7 degrees
}

std::int32_t longitudeOf(int fix)
{
    return 1755000000 - 321 * fix;
}

int speedOf(int fix)
{
    return 3600 + 36 * fix;  // 36 km/h and more, in hundredths; a whole number of centimetres per second
}

int samplesIn(const wxString& name)
{
    int count = 0;
    for (const auto& buffer : eChannelReader(name).data().buffers())
        count += buffer->count();
    return count;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream input(text);
    for (std::string line; std::getline(input, line);)
        lines.push_back(line);
    return lines;
}

std::string bytesText(std::uint32_t value)
{
    return wxString::Format("%.2x %.2x %.2x %.2x", value >> 24, value >> 16 & 0xFF, value >> 8 & 0xFF, value & 0xFF)
        .ToStdString();
}

class LoggedGpsExport : public testing::Test {
protected:
    /// Every frame carries one fix in two runs: the serial number among the 8-bit ids, and latitude, longitude and
    /// speed in one run of the wider ids.
    void SetUp() override
    {
        theLogMap.loadProjectDef();
        const eDeviceSpec device = deviceWith({{"GPS",
                                                "gps.",
                                                {{"latitude", S32, "", 10000000},
                                                 {"longitude", S32, "", 10000000},
                                                 {"speed", U16, "km/h", 100},
                                                 {"serialNumber", U8}}}});
        const int latitude = packetId(device, "gps.latitude");
        ASSERT_EQ(packetId(device, "gps.speed"), latitude + 4);

        eBytes log = joined({packetLogHeader(), dictionaryPacket(device)});
        for (int fix = 0; fix < kFixes; ++fix) {
            eBytes samples{static_cast<std::uint8_t>(fix + 1)};
            eByteWriter(samples).u32(latitudeOf(fix)).u32(longitudeOf(fix)).u16(speedOf(fix));
            const eBytes frame = dataFrame({{packetId(device, "gps.serialNumber"), 1, 25}, {latitude, 5, 25}},
                                           {.sequence = fix % 25, .samples = samples});
            eByteWriter(log).bytes(frame);
        }
        wxString error;
        ASSERT_TRUE(openLogFile(saveLog(sandbox().path("gps.vdxlog"), log), error, false)) << error;
    }

    static std::string exported(eGraphLogExporter&& exporter, const std::vector<wxString>& channels)
    {
        const wxString path = sandbox().path("exported");
        EXPECT_TRUE(exporter.exportAndReport(path, tabShowing(channels), 0, theLogStore.tickCount));
        return fileContent(path);
    }

    const std::vector<wxString> gpsChannels{"gps.latitude", "gps.longitude", "gps.speed", "gps.serialNumber"};
};

TEST_F(LoggedGpsExport, EveryChannelOfTheRunKeepsEachSample)
{
    for (const char* name : {"gps.latitude", "gps.longitude", "gps.speed", "gps.serialNumber"})
        EXPECT_EQ(samplesIn(name), kFixes) << name;
    eChannelReader speed("gps.speed", -1);
    for (int fix = 0; fix < kFixes; ++fix)
        EXPECT_EQ(speed.valueAtTick(20 * fix), speedOf(fix)) << fix;
}

TEST_F(LoggedGpsExport, CsvHasAFullRowForEachFix)
{
    const std::vector<std::string> rows = linesOf(exported(eExportCSV(";", "."), gpsChannels));
    ASSERT_EQ(rows.size(), kFixes + 1);
    EXPECT_EQ(rows[0], "TIME;gps.latitude;gps.longitude;gps.speed;gps.serialNumber;\r");
    EXPECT_EQ(rows[1], "0.000;-40.0000000;175.5000000;36.00;1;\r");
    EXPECT_EQ(rows[kFixes], "1.560;-39.9995203;175.4987481;50.04;40;\r");
    for (const std::string& row : rows)
        EXPECT_THAT(row, testing::Not(HasSubstr(";;"))) << row;
}

TEST_F(LoggedGpsExport, GpsTraceHoldsEverySecondFixWithItsSpeed)
{
    const std::vector<std::string> lines = linesOf(exported(eExportGPSToTRC(), gpsChannels));
    ASSERT_EQ(lines.size(), kFixes);
    for (int point = 0; point < kFixes / 2; ++point) {
        const int fix = 2 * point + 1;
        SCOPED_TRACE(fix);
        EXPECT_THAT(lines[2 * point],
                    HasSubstr("0400  8  " + bytesText(latitudeOf(fix)) + " " + bytesText(longitudeOf(fix))));
        const std::string speed = bytesText(static_cast<std::uint32_t>(speedOf(fix) / 36 * 10) << 16).substr(0, 5);
        EXPECT_THAT(lines[2 * point + 1], HasSubstr("0401  8  " + speed + " 00 00 00 00"));
    }
}

TEST_F(LoggedGpsExport, SerialGpsHeaderHoldsEverySecondFixWithItsSpeed)
{
    const std::string header = exported(eExportSerialGPS(), gpsChannels);
    EXPECT_THAT(header, HasSubstr("const int FRAMES_CNT = 40;"));
    const std::vector<std::string> lines = linesOf(header);
    int points = 0;
    for (const std::string& line : lines) {
        if (line.find("$GNVTG") == std::string::npos)
            continue;
        const int speed = speedOf(2 * points++);
        EXPECT_THAT(line, HasSubstr(wxString::Format(",N,%i.%02i,K,", speed / 100, speed % 100).ToStdString()));
    }
    EXPECT_EQ(points, kFixes / 2);
    EXPECT_THAT(header, HasSubstr("$GNGGA,053740.000,4000.0000,S,17530.0000,E,"));
}

}  // namespace
