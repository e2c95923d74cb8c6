#include "Engine/Base/Files.h"
#include "Engine/Base/Text.h"
#include "Engine/Project/EngineSetup.h"
#include "Engine/Store/LogStore.h"
#include "Support/Gui/Windows.h"
#include "Support/Logs/ZorLogWriter.h"
#include "Support/Sandbox.h"
#include "Tools/LogTestFiles.h"
#include "Tools/LogTesterFrame.h"
#include "UI/Files/FileDialogs.h"

#include <filesystem>

#include <gmock/gmock.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

using namespace testing;

namespace {

const std::string kRpmOfRun = R"(<file name="run.zornlog"/><channel id="ecu.rpm"/>)";

wxString writeTest(const std::string& name, const std::string& elements = {})
{
    return sandbox().write(name, "<LogTest>" + elements + "</LogTest>");
}

std::string output(const std::string& name)
{
    return fileContent(sandbox().path(name));
}

class LogTest : public Test {
protected:
    void SetUp() override
    {
        theLogStore.batchMode = true;
        startEngine();
        exampleZorLog(eZorFormat::Zornlog).save(sandbox().path("run"));
    }

    /// Gives the errors.
    static std::string run(const std::string& elements)
    {
        eLogTest test = parseTestFile(writeTest("t.logtest", elements));
        test.run();
        return toUtf8(test.errors);
    }
};

}  // namespace

TEST_F(LogTest, WritesReportCsvAndSummary)
{
    EXPECT_EQ(run(kRpmOfRun + R"(<file name="-off.zornlog"/><channel id="@GPS_LATITUDE"/><channel id=""/>
                                 <channel id="a.name.that.needs.no.padding"/><time start="25s" end="25.1"/>)"),
              "ERROR: channel a.name.that.needs.no.padding not found\n");

    const std::string report = output("t.report");
    EXPECT_THAT(report, StartsWith("\xEF\xBB\xBF"
                                   "channel: 'ecu.rpm'             -- unit: [rpm]\r\n"));
    EXPECT_THAT(report, HasSubstr("channel: '@GPS_LATITUDE'       -- alias -- NOT FOUND\r\n"));
    EXPECT_THAT(report, HasSubstr("channel: 'a.name.that.needs.no.padding' -- NOT FOUND\r\n"));
    EXPECT_THAT(output("t.csv"), HasSubstr(";5000;"));
    EXPECT_EQ(std::ranges::count(output("t.csv"), '\n'), 4);

    const std::string base = toUtf8(sandbox().path("t"));
    EXPECT_EQ(output("t.txt"), "========TEST========\n" + base +
                                   ".logtest\nFile: run.zornlog\nChannel: ecu.rpm\nChannel: @GPS_LATITUDE\n"
                                   "Channel: a.name.that.needs.no.padding\nstart = 25.00; end = 25.10\n"
                                   "====================\nFile loaded successfully: run.zornlog\n"
                                   "ERROR: channel a.name.that.needs.no.padding not found\nExport successful: " +
                                   base + ".csv\n\n\n");
}

TEST_F(LogTest, ChecksTheTimeRange)
{
    const std::string aborted = "ERROR: Export aborted: " + toUtf8(sandbox().path("t.csv")) + "\n";
    const struct {
        std::string time;
        std::string errors;
        int csvLines;
    } cases[] = {
        {R"(start="x" end="2")", "", 1501},
        {R"(start="2" end="1")", "ERROR: export start: 1000 after finish: 500\nStart and finish swapped\n", 26},
        {R"(start="1" end="60")", "ERROR: export finish after Log Manager timestamp: 30000\n" + aborted, 0},
        {R"(start="61" end="1")",
         "ERROR: Export start after Log Manager timestamp: 30500\n"
         "ERROR: export start: 30500 after finish: 500\nStart and finish swapped\n" +
             aborted,
         0},
    };
    for (const auto& each : cases) {
        sandbox().write("t.csv", "");
        EXPECT_EQ(run(kRpmOfRun + "<time " + each.time + "/>"), each.errors);
        EXPECT_EQ(std::ranges::count(output("t.csv"), '\n'), each.csvLines) << each.time;
    }
}

TEST_F(LogTest, NoFailurePassesForSuccess)
{
    eZorLogWriter{.format = eZorFormat::Zornlog}.save(sandbox().path("empty"));
    EXPECT_THAT(run(kRpmOfRun + R"(<file name="empty.zornlog"/>)"), HasSubstr("failed loading file: empty.zornlog"));
    EXPECT_THAT(run(R"(<file name="absent.vdxlog"/>)"), HasSubstr("failed loading file: absent.vdxlog"));
    EXPECT_THAT(run(R"(<file name="run.zornlog3"/>)"), HasSubstr("ERROR: skipped file: run.zornlog3"));
    EXPECT_EQ(parseTestFile(sandbox().write("u.logtest", "<logtest/>")).errors, " ERROR: Invalid XML structure.\n");

    for (const char* blocked : {"t.report", "t.csv"}) {
        wxRemoveFile(sandbox().path(blocked));
        wxMkdir(sandbox().path(blocked));
    }
    EXPECT_THAT(run(kRpmOfRun), AllOf(HasSubstr("t.report' could not be opened.\n\r"), HasSubstr("Export failed")));
}

TEST_F(LogTest, AStarRunsEachLogOnItsOwn)
{
    wxCopyFile(sandbox().path("run.zornlog"), sandbox().path("UPPER.ZORNLOG"));
    EXPECT_EQ(run(R"(<file name="*"/>)"), "");
    EXPECT_THAT(output("run.csv"), HasSubstr("rpm"));
    EXPECT_TRUE(output("UPPER.csv") == output("run.csv"));
    EXPECT_EQ(output("run.report"), "\xEF\xBB\xBF");
    EXPECT_EQ(output("t.csv"), "");

    EXPECT_EQ(run(R"(<file name="*"/><file name="ignored.bgg"/>)"), "");
    EXPECT_TRUE(output("t.csv") == output("run.csv"));
}

TEST(LogTestFiles, AFolderIsSearchedOnceWhateverLinksLeadBackToIt)
{
    sandbox().write("T/a.logtest", "<LogTest/>");
    sandbox().write("T/B/b.logtest", "<LogTest/>");
    // Each link that leads back up took the walk through the whole tree again, and so twice as often on each level.
    for (const char* link : {"T/up", "T/B/up", "T/B/top", "T/B/again"})
        std::filesystem::create_symlink(toUtf8(sandbox().path("T")), toUtf8(sandbox().path(link)));
    std::filesystem::create_symlink(toUtf8(sandbox().path("T/B")), toUtf8(sandbox().path("T/C")));
    EXPECT_THAT(collectTestFolders(sandbox().path("T")), ElementsAre(sandbox().path("T"), sandbox().path("T/B")));
    std::vector<wxString> names;
    for (const eLogTest& test : collectTests(sandbox().path("T")))
        names.push_back(test.name);
    EXPECT_THAT(names, ElementsAre("a", "b"));
}

TEST(LogTestFile, ReadsTheTimeRange)
{
    const struct {
        std::string time;
        int startTick;
        int endTick;
        std::string described;
    } cases[] = {
        {R"(start="1.5" end="10")", 750, 5000, "start = 1.50; end = 10.00\n"},
        {R"(start="-0" end="-0.0e5")", 0, 0, "start = 0.00; end = 0.00\n"},
        {R"(start="0.0019" end="1e300")", 0, std::numeric_limits<int>::max(), "start = 0.00; end = 1"},
        {R"(start="-1" end="3")", eLogTest::kNoTime, 1500, ""},
        {R"(start="nan" end="inf")", eLogTest::kNoTime, eLogTest::kNoTime, ""},
        {R"(start="1")", 500, eLogTest::kNoTime, ""},
    };
    for (const auto& each : cases) {
        const eLogTest test = parseTestFile(writeTest("t.logtest", "<time " + each.time + "/>"));
        EXPECT_EQ(test.startTick, each.startTick) << each.time;
        EXPECT_EQ(test.endTick, each.endTick) << each.time;
        const std::string description = toUtf8(test.description);
        EXPECT_EQ(description.find("start = ") == std::string::npos, each.described.empty()) << each.time;
        EXPECT_THAT(description, HasSubstr(".logtest\n" + each.described)) << each.time;
    }
}

TEST(LogTesterFrame, RunsTheChosenFolderOrFile)
{
    sandbox().write("S/A/z.LOGTEST", "not XML");
    for (const char* name : {"S/A/B/a.logtest", "S/A/-off/C/a.logtest", "S/A/.hidden/a.logtest", "S/A/.b.logtest"})
        writeTest(name);
    sandbox().write("S/Empty/note.txt", "");
    auto& frame = *new eLogTesterFrame("Tester", sandbox().path("S"));
    showAndWait(frame);
    wxChoice& choice = *findChildren<wxChoice>(frame).front();
    const auto shown = [&] { return toUtf8(findChildren<wxTextCtrl>(frame).front()->GetValue()); };
    EXPECT_EQ(wxJoin(choice.GetStrings(), ' '), "<All\\ tests> /A /A/B /Empty");

    choice.SetSelection(1);
    pressButton(frame, eLogTesterFrame::kRunBatchButton);
    EXPECT_THAT(shown(), MatchesRegex("Running batch testing /A: 2 tests found\n---Test 1 out of 2----\n.*z.LOGTEST.*"
                                      "---Test 2 out of 2----\n.*B/a.logtest.*Batch test finished."));
    EXPECT_THAT(output("S/errors.txt"), AllOf(HasSubstr("z.LOGTEST"), Not(HasSubstr("a.logtest"))));

    choice.SetSelection(3);
    pressButton(frame, eLogTesterFrame::kRunBatchButton);
    EXPECT_EQ(shown(), "No tests found /Empty\n");
    EXPECT_EQ(output("S/errors.txt"), "");

    setFileChooser([](eFileRequest&) { return std::vector{sandbox().path("S/A/B/a.logtest")}; });
    pressButton(frame, wxID_OPEN);
    EXPECT_THAT(output("S/errors.txt"), EndsWith("B/a.logtest\n====================\n"));
}
