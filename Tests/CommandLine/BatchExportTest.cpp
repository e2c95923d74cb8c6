#include "Engine/Base/Files.h"
#include "Engine/Base/Text.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Export/ExportConfig.h"
#include "Engine/Maths/MathManager.h"
#include "Support/Engine/FileSizeLimit.h"
#include "Support/Engine/RunProgram.h"
#include "Support/Logs/PacketLogWriter.h"
#include "Support/Logs/ZorLogWriter.h"
#include "Support/Sandbox.h"
#include "Support/TestMaths.h"

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;
using testing::Not;

std::string inSandbox(std::string_view name)
{
    return toUtf8(sandbox().path(name));
}

std::string programsFolder()
{
    return toUtf8(absolutePath(builtProgramFolder()));
}

std::string openingLines()
{
    return "Console attached!\nCurrent Working Directory: " + programsFolder() + "\n";
}

wxString writeLog(std::string_view name, int frames = 2)
{
    const eDeviceSpec device = deviceWith({{"ECU",
                                            "ecu.",
                                            {{"rpm", eSpecType::U16, "rpm"},
                                             {"speed", eSpecType::U16, "km/h", 10},
                                             {"idleRpm", eSpecType::U16, "rpm"}}}});
    ePacketLogWriter log(device, {{"ecu.rpm", [](int tick) { return 3000 + tick; }, 50},
                                  {"ecu.speed", [](int tick) { return 36.5 + tick; }},
                                  {"ecu.idleRpm", [](int) { return 900; }}});
    log.addFrames(frames);
    return sandbox().write(name, log.bytes());
}

wxString writeConfig(const eExportConfig& config, std::string_view name = "export.xml")
{
    EXPECT_TRUE(writeExportConfig(config, sandbox().path(name)));
    return sandbox().path(name);
}

wxString writeMaths()
{
    theLogMap.loadProjectDef();
    defineChannel("half", "'ecu.rpm' / 2");
    EXPECT_TRUE(theMathManager.saveMathXML(sandbox().path("own.tmmath")));
    return sandbox().path("own.tmmath");
}

/// The names that the report gives after the word, without the sandbox's folder.
std::vector<std::string> reported(const eProgramResult& result, const std::string& word)
{
    std::vector<std::string> names;
    for (const wxString& line : splitString(fromUtf8(result.output), '\n')) {
        if (wxString name; line.StartsWith(word + " " + sandbox().path() + "/", &name))
            names.push_back(toUtf8(name));
    }
    return names;
}

TEST(BatchExport, ExportsTheGoodLogAndLeavesTheBadOnesFileAlone)
{
    const wxString good = writeLog("Nürburg 1.5/run é.VDXLOG");
    const wxString bad = sandbox().write("bad.vdxlog", "this is no log");
    const wxString earlier = sandbox().write("bad.csv", "earlier");
    const wxString config = writeConfig({.mathFilePath = writeMaths(),
                                         .interpolate = true,
                                         .columnSeparator = ";",
                                         .decimalSeparator = ",",
                                         .channels = {"ecu.rpm", "math.half", "nonsense"}});

    const eProgramResult both = runTracemill({"-csv-export", config, bad, good});
    const std::string csv = inSandbox("Nürburg 1.5/run é.csv");
    EXPECT_EQ(both.output, openingLines() +
                               "- Specified channels:\n   ecu.rpm\n   math.half\n   nonsense\n"
                               "- Using channel frequency\n- Column separator: ;\n- Decimal separator: ,\n"
                               "Processing 2 files \n"
                               "\n----- File 1 -----\nFailed " +
                               toUtf8(bad) + "\n\n----- File 2 -----\nLoaded " + toUtf8(good) +
                               "\nChannel not found: nonsense\nExported " + csv + "\n");
    EXPECT_NE(both.errors, "");
    EXPECT_EQ(both.exitCode, 1);
    EXPECT_EQ(fileContent(earlier), "earlier");
    EXPECT_EQ(fileContent(fromUtf8(csv)), "TIME;ecu.rpm;math.half;\r\n0,000;3000;1500,000;\r\n0,020;3010;;\r\n"
                                          "0,040;3020;1510,000;\r\n0,060;3030;;\r\n");

    const eProgramResult alone = runTracemill({"-csv-export", config, good});
    EXPECT_EQ(alone.exitCode, 0);
    EXPECT_EQ(alone.errors, "");
}

TEST(BatchExport, EachJobHasItsOwnSettingsAndMaths)
{
    const wxString first = writeConfig(
        {.mathFilePath = writeMaths(), .frequency = kFrequency25Hz, .allChannels = true, .channels = {"ecu.rpm"}},
        "1.xml");
    const wxString second = writeConfig({.interpolate = true,
                                         .frequency = kFrequency50Hz,
                                         .channels = {"ecu.rpm", "@SPEED", "ecu.idleRpm", "math.half", "@TPS"}},
                                        "2.xml");
    const eProgramResult result =
        runTracemill({"-csv-export", first, writeLog("a.vdxlog"), "-csv-export", second, writeLog("b.rkulog")});

    EXPECT_EQ(result.exitCode, 0) << result.errors;
    EXPECT_THAT(result.output,
                HasSubstr("= Exporting all channels:\n- Using frequency: 25 Hz\n- Column separator: ,\nPro"));
    EXPECT_THAT(result.output, HasSubstr("- Using frequency: 50 Hz\n- Interpolating data\n"));
    EXPECT_THAT(result.output, HasSubstr("Channel not found: math.half\nAlias not resolved: @TPS\n"));
    EXPECT_THAT(fileContent(sandbox().path("a.csv")),
                testing::AllOf(HasSubstr(",ecu.speed,"), HasSubstr(",math.half,")));
    EXPECT_EQ(fileContent(sandbox().path("b.csv")), "TIME,ecu.rpm,ecu.idleRpm,ecu.speed,\r\n0.000,3000,900,36.5,\r\n"
                                                    "0.020,3010,900,46.5,\r\n0.040,3020,900,56.5,\r\n"
                                                    "0.060,3030,900,56.5,\r\n");
}

TEST(BatchExport, ReadsLogsOfDifferentDevicesInOneJob)
{
    const wxString config = writeConfig({.frequency = kFrequency1Hz, .channels = {"ecu.rpm"}});
    const wxString nova = exampleZorLog(eZorFormat::Bg3).save(sandbox().path("nova"));
    const eProgramResult result =
        runTracemill({"-csv-export", config, writeLog("a.vdxlog", 25), nova, writeLog("b.vdxlog", 25)});
    EXPECT_EQ(result.exitCode, 0) << result.output << result.errors;
    EXPECT_THAT(fileContent(sandbox().path("nova.csv")), HasSubstr("\r\n25.000,5000,\r\n"));
    EXPECT_EQ(fileContent(sandbox().path("b.csv")), "TIME,ecu.rpm,\r\n0.000,3000,\r\n");
}

TEST(BatchExport, TellsWhichLogCannotComputeAMathChannelAndLeavesItsCellsEmpty)
{
    theLogMap.loadProjectDef();
    defineChannel("idle", "'ecu.idleRpm' / 3");
    ASSERT_TRUE(theMathManager.saveMathXML(sandbox().path("idle.tmmath")));
    const wxString config = writeConfig({.mathFilePath = sandbox().path("idle.tmmath"),
                                         .frequency = kFrequency1Hz,
                                         .channels = {"ecu.rpm", "math.idle"}});
    const wxString nova = exampleZorLog(eZorFormat::Bg3).save(sandbox().path("nova"));

    const eProgramResult result = runTracemill({"-csv-export", config, writeLog("a.vdxlog", 25), nova});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.errors, "The math channel 'math.idle' cannot be computed for the log '" + toUtf8(nova) +
                                 "' (Unknown channel 'ecu.idleRpm'), so its column is left empty.\n");
    EXPECT_EQ(reported(result, "Exported"), (std::vector<std::string>{"a.csv", "nova.csv"}));
    EXPECT_EQ(fileContent(sandbox().path("a.csv")), "TIME,ecu.rpm,math.idle,\r\n0.000,3000,300.000,\r\n");
    EXPECT_THAT(fileContent(sandbox().path("nova.csv")), HasSubstr("\r\n25.000,5000,,\r\n"));
}

TEST(BatchExport, FindsRelativeArgumentsAndWholePatternsInSortedOrder)
{
    writeConfig({});
    for (const char* name : {"top.vdxlog", "logs/run2.vdxlog", "logs/Run1.VDXLOG", "logs/other.vdxlog",
                             "logs/.run.vdxlog", "logs/run3.tracemilllog", "logs/run4.vdxlog/inside.vdxlog"})
        writeLog(name);

    const std::pair<wxString, std::vector<std::string>> cases[] = {
        {"top.vdxlog", {"top.csv"}},
        {"*", {"top.csv"}},
        {"logs/run*.vdxlog", {"logs/Run1.csv", "logs/run2.csv"}},
        {sandbox().path("logs/*"), {"logs/Run1.csv", "logs/other.csv", "logs/run2.csv"}},
        {"logs/none*", {}},
    };
    for (const auto& [argument, exported] : cases) {
        const eProgramResult result = runTracemill({"-csv-export", "export.xml", argument});
        EXPECT_EQ(reported(result, "Exported"), exported) << argument;
        EXPECT_EQ(result.exitCode, 0) << argument;
    }
}

TEST(BatchExport, PrefersTheProgramsFolder)
{
    sandbox().write("Xml/defaultMath.tmmath", "not the one");
    const wxString config = writeConfig({.mathFilePath = "Xml/defaultMath.tmmath"});
    EXPECT_EQ(runTracemill({"-csv-export", config}).exitCode, 0);
    EXPECT_THAT(runTracemill({"-csv-export", config, "absent.vdxlog"}).output,
                HasSubstr("Failed " + programsFolder() + "/absent.vdxlog\n"));
}

TEST(BatchExport, EveryFailureIsToldGivesExitCodeOneAndReplacesNothing)
{
    const wxString good = writeConfig({.channels = {"ecu.rpm"}});
    const wxString log = writeLog("run.vdxlog");
    const wxString earlier = sandbox().write("run.csv", "earlier");
    std::string terms;
    for (int i = 0; i < 100'000; ++i)
        terms += "1+";
    const wxString tooLong =
        sandbox().write("long.tmmath", R"(<math version="1"><channels><channel name="long" expression=")" + terms +
                                           R"(1"/></channels></math>)");
    const std::tuple<wxString, wxString, std::string> cases[] = {
        {sandbox().path("missing.xml"), log, "missing.xml' could not be loaded."},
        {sandbox().write("cut.xml", "<export><prop"), log, "cut.xml' could not be loaded."},
        {writeConfig({.mathFilePath = "/lost.tmmath"}, "maths.xml"), log, "'/lost.tmmath' could not be opened."},
        {writeConfig({.mathFilePath = toUtf8(tooLong)}, "long.xml"), log,
         "The formula of math channel 'long' in file '" + toUtf8(tooLong) + "' is too long."},
        {good, writeLog("run.zormaxdlog"), inSandbox("run.zormaxdlog") + " not supported!\n"},
        {good, sandbox().path("no/*.bgg"), "Could not open directory: " + inSandbox("no") + "\n"},
        {good, writeLog("run.rkulog", 0), "Failed " + inSandbox("run.rkulog")},
        {good, writeLog("empty.rkulog", 0), "The log '" + inSandbox("empty.rkulog") + "' holds no samples.\n"},
        {writeConfig({.columnSeparator = ""}, "none.xml"), log,
         "Export configuration '" + inSandbox("none.xml") + "' gives an empty column separator.\n"},
        {writeConfig({.columnSeparator = ";\""}, "quote.xml"), log,
         "Export configuration '" + inSandbox("quote.xml") +
             "' gives a column separator with a quotation mark or a line break, which CSV cannot use.\n"},
    };
    for (const auto& [config, input, text] : cases) {
        const eProgramResult result = runTracemill({"-csv-export", config, input, "-csv-export", good});
        EXPECT_EQ(result.exitCode, 1) << text;
        EXPECT_THAT(result.output + result.errors, HasSubstr(text));
        EXPECT_TRUE(result.output.ends_with("Processing 0 files \n")) << "the next job runs after " << text;
        EXPECT_EQ(fileContent(earlier), "earlier") << text;
    }
}

TEST(BatchExport, AWriteThatFailsPartWayLeavesTheEarlierFile)
{
    const wxString config = writeConfig({.channels = {"ecu.rpm"}});
    const wxString log = writeLog("logs/run.vdxlog", 2000);
    const wxString earlier = sandbox().write("logs/run.csv", "earlier");

    const eFileSizeLimit fullDisk(10000);
    const eProgramResult result = runTracemill({"-csv-export", config, log});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.output, Not(HasSubstr("Exported")));
    EXPECT_EQ(result.errors, "File '" + toUtf8(earlier) + "' could not be saved.\n");
    EXPECT_EQ(fileContent(earlier), "earlier");
    EXPECT_EQ(listFiles(sandbox().path("logs")).size(), 2U);
}

TEST(BatchExport, WithoutAJobOnlyOpensAndOutranksTheLogTester)
{
    const eProgramResult result = runTracemill({"-logtest", "-csv-export"});
    EXPECT_EQ(result.output, openingLines());
    EXPECT_EQ(result.exitCode, 0);
}

}  // namespace
