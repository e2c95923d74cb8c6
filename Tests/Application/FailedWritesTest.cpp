// Every writer of the user's files, in every place where it cannot write: the failure is told, nothing crashes, the
// file before stays whole and nothing is left behind.
#include "Application/DesktopFiles.h"
#include "Application/ZorFrame.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/Text.h"
#include "Engine/Export/ExportCSV.h"
#include "Engine/Export/ExportConfig.h"
#include "Engine/Export/ExportGPSToTRC.h"
#include "Engine/Export/ExportSerialGPS.h"
#include "Engine/Export/TrackExporter.h"
#include "Engine/Formats/ChannelSettingsFile.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Laps/SideFile.h"
#include "Engine/Maths/MathManager.h"
#include "Engine/Project/ProjectManager.h"
#include "Engine/Store/LogStore.h"
#include "Support/Engine/FailingPlace.h"
#include "Support/Engine/JourneyProject.h"
#include "Support/Gui/Windows.h"
#include "Support/Logs/SimulatedLog.h"
#include "Support/TestGraphs.h"
#include "Tools/LogTest.h"
#include "Tools/LogTestFiles.h"
#include "UI/Files/FileDialogs.h"
#include "UI/Files/WindowCapture.h"
#include "UI/Graph/GraphLogWindow.h"
#include "UI/Settings/AppSettings.h"

#include <functional>

#include <wx/filefn.h>

#include <gmock/gmock.h>

namespace {

using testing::HasSubstr;

/// Room for the largest file before, and for what the log tester reads.
constexpr const char* kDiskSize = "16m";

/// What a writer told: the boxes, and for the log tester its own list of failures.
using eReported = std::vector<std::string>;

struct eWriter {
    const char* what;
    const char* fileName;  ///< the file in the place that the writer writes
    /// Lays out what the writer reads in the place; without it the writer itself writes the file before there.
    std::function<void(const eFailingPlace&)> prepare;
    std::function<eReported(const eFailingPlace&)> write;
    bool inUserFolder = false;    ///< the place is made the user folder while it writes
    bool readsItsFolder = false;  ///< its input lies in the place too, so a missing folder leaves it nothing to do
};

eReported takeReported()
{
    eReported reported = std::exchange(sandbox().user.messages, {});
    for (std::string& warning : std::exchange(sandbox().user.warnings, {}))
        reported.push_back(std::move(warning));
    return reported;
}

void saveNextAs(const wxString& path)
{
    setFileChooser([path](eFileRequest&) { return std::vector<wxString>{path}; });
}

eGraphTab gpsTab()
{
    return tabShowing({"gps.latitude", "gps.longitude", "gps.speed", "gps.serialNumber"});
}

template <typename Exporter>
eReported exported(Exporter exporter, const wxString& path, const eGraphTab& tab)
{
    (void)exporter.exportAndReport(path, tab, 0, theLogStore.tickCount);
    return takeReported();
}

class FailedWrites : public testing::Test {
protected:
    FailedWrites()
    {
        writeSimulatedLog(sandbox().path("Dir/a.vdxlog"), {.laps = 1});
        EXPECT_TRUE(theProjectManager.loadProject(project));
        showAndWait(*frame);
        takeReported();
    }

    [[nodiscard]] std::vector<eWriter> writers() const
    {
        const wxString log = sandbox().path("Dir/a.vdxlog");
        return {
            {.what = "project",
             .fileName = "Run.tmproject",
             .write =
                 [](const eFailingPlace& place) {
                     theProjectManager.saveProjectAs(place.folder(), "Run");
                     return takeReported();
                 }},
            // The project's other files, each failing alone: the project file is left as it was too.
            {.what = "project's desktops",
             .fileName = "Run.tmlayout",
             .write =
                 [](const eFailingPlace& place) {
                     theProjectManager.saveProjectAs(place.folder(), "Run");
                     return takeReported();
                 }},
            {.what = "project's track",
             .fileName = "Run.vdxreftrack",
             .write =
                 [](const eFailingPlace& place) {
                     ++theReferenceTrack.wizardLap;
                     theProjectManager.saveProjectAs(place.folder(), "Run");
                     return takeReported();
                 }},
            {.what = "archive",
             .fileName = "Run.tmarchive",
             .write =
                 [](const eFailingPlace& place) {
                     theProjectManager.packProject(place.folder());
                     return takeReported();
                 }},
            {.what = "desktops template",
             .fileName = "Run.tmlayout",
             .write =
                 [](const eFailingPlace& place) {
                     saveNextAs(place.file("Run.tmlayout"));
                     exportDesktopsTemplate();
                     return takeReported();
                 }},
            {.what = "maths",
             .fileName = "Run.tmmath",
             .write =
                 [](const eFailingPlace& place) {
                     theMathManager.saveMathXML(place.file("Run.tmmath"));
                     return takeReported();
                 }},
            {.what = "side file",
             .fileName = "a.tmdata",
             .write =
                 [](const eFailingPlace& place) {
                     // A file that holds what it would be given is left alone: this gives it a change to write.
                     theLogStore.addBookmark({.start = 100, .end = 101, .title = "Kerb"});
                     saveMetadata(place.file("a.vdxlog"), 0);
                     return takeReported();
                 }},
            {.what = "reference track",
             .fileName = "Run.vdxreftrack",
             .write =
                 [](const eFailingPlace& place) {
                     // A track file is compared by what it inflates to, which a line end behind it leaves as it is.
                     ++theReferenceTrack.wizardLap;
                     theReferenceTrack.save(place.file("Run.vdxreftrack"));
                     return takeReported();
                 }},
            {.what = "settings",
             .fileName = "config.xml",
             .write =
                 [](const eFailingPlace&) {
                     theAppSettings.save();
                     return takeReported();
                 },
             .inUserFolder = true},
            {.what = "channel settings",
             .fileName = "logChannels.xml",
             .write =
                 [](const eFailingPlace&) {
                     saveLogChannelsConfig();
                     return takeReported();
                 },
             .inUserFolder = true},
            {.what = "saved log",
             .fileName = "a.tracemilllog",
             .write =
                 [](const eFailingPlace& place) {
                     saveNextAs(place.file("a.tracemilllog"));
                     theGraphLogWindow->onSaveDataLog();
                     return takeReported();
                 }},
            {.what = "picture",
             .fileName = "graph.png",
             .write =
                 [](const eFailingPlace& place) {
                     saveNextAs(place.file("graph.png"));
                     exportWindowToPng(theGraphLogWindow, theGraphLogWindow);
                     return takeReported();
                 }},
            {.what = "CSV",
             .fileName = "a.csv",
             .write =
                 [](const eFailingPlace& place) {
                     return exported(eExportCSV(";", "."), place.file("a.csv"), tabShowing({"ecu.rpm"}));
                 }},
            {.what = "CAN trace",
             .fileName = "a.trc",
             .write =
                 [](const eFailingPlace& place) { return exported(eExportGPSToTRC(), place.file("a.trc"), gpsTab()); }},
            {.what = "serial GPS header",
             .fileName = "gps.h",
             .write =
                 [](const eFailingPlace& place) {
                     return exported(eExportSerialGPS(), place.file("gps.h"), gpsTab());
                 }},
            {.what = "track data headers",
             .fileName = "track.h",
             .write =
                 [](const eFailingPlace& place) {
                     return exported(eTrackExporter(), place.file("track.h"), tabShowing({}));
                 }},
            // Its companions, each failing alone: none of the four is replaced then.
            {.what = "track data's raw bytes",
             .fileName = "track.h.bin",
             .write =
                 [](const eFailingPlace& place) {
                     return exported(eTrackExporter(), place.file("track.h"), tabShowing({}));
                 }},
            {.what = "track data's compressed bytes",
             .fileName = "track.h.cmpr",
             .write =
                 [](const eFailingPlace& place) {
                     return exported(eTrackExporter(), place.file("track.h"), tabShowing({}));
                 }},
            {.what = "track data's compressed header",
             .fileName = "track.hh",
             .write =
                 [](const eFailingPlace& place) {
                     return exported(eTrackExporter(), place.file("track.h"), tabShowing({}));
                 }},
            {.what = "export configuration",
             .fileName = "export.xml",
             .write =
                 [](const eFailingPlace& place) {
                     if (!writeExportConfig(eExportConfig{}, place.file("export.xml")))
                         showSaveError(place.file("export.xml"));
                     return takeReported();
                 }},
            {.what = "log tester's reports",
             .fileName = "t.report",
             .prepare =
                 [log](const eFailingPlace& place) {
                     wxCopyFile(log, place.file("a.vdxlog"));
                     place.plant("t.logtest", R"(<LogTest><file name="a.vdxlog"/><channel id="ecu.rpm"/></LogTest>)");
                     parseTestFile(place.file("t.logtest")).run();
                     theLogStore.clear();
                 },
             .write =
                 [](const eFailingPlace& place) {
                     eLogTest test = parseTestFile(place.file("t.logtest"));
                     test.run();
                     theLogStore.clear();
                     eReported reported = takeReported();
                     if (!test.errors.empty())
                         reported.push_back(toUtf8(test.errors));
                     return reported;
                 },
             .readsItsFolder = true},
        };
    }

    const wxString project =
        writeJourneyProject("<desktop name='One' active='1'><window type='GraphLog'/></desktop>", {"a.vdxlog"});
    wxWeakRef<ZorFrame> frame = new ZorFrame(false);
};

}  // namespace

TEST_F(FailedWrites, AreToldAndLeaveTheFileBeforeAndNoLitter)
{
    int places = 0;
    for (const eWriter& writer : writers()) {
        for (const eWriteFailure failure : kWriteFailures) {
            if (!eFailingPlace::isPossible(failure) ||
                (writer.readsItsFolder && failure == eWriteFailure::MissingFolder))
                continue;
            SCOPED_TRACE(std::string(writer.what) + " in " + nameOf(failure));
            ++places;
            ASSERT_TRUE(theProjectManager.loadProject(project));
            eFailingPlace place(failure, sandbox().path("place " + std::to_string(places)), kDiskSize);
            const wxString home = sandbox().path("home");
            if (writer.inUserFolder)
                wxSetEnv("HOME", place.home());
            // A missing folder has no file before, and a writer that tells a failure only once would tell it here.
            if (writer.prepare)
                writer.prepare(place);
            else if (failure != eWriteFailure::MissingFolder)
                writer.write(place);
            if (failure != eWriteFailure::MissingFolder) {
                ASSERT_TRUE(wxFileExists(place.file(writer.fileName)));
                // A file that holds what the writer would write is left as it is: a line end more makes it write.
                place.plant(writer.fileName, fileContent(place.file(writer.fileName)) + "\n");
            }
            takeReported();
            place.breakFor(writer.fileName);
            const auto before = place.contents();

            const eReported reported = writer.write(place);
            wxSetEnv("HOME", home);
            EXPECT_THAT(reported, testing::Contains(testing::AnyOf(HasSubstr(toUtf8(place.folder())),
                                                                   HasSubstr("original location"))));
            EXPECT_EQ(place.contents(), before);
        }
    }
    EXPECT_GT(places, 0);
}

TEST_F(FailedWrites, EachWriterWritesItsFileWhereItCan)
{
    for (const eWriter& writer : writers()) {
        SCOPED_TRACE(writer.what);
        ASSERT_TRUE(theProjectManager.loadProject(project));
        eFailingPlace place(eWriteFailure::NameTakenByFolder, sandbox().path(std::string("fine ") + writer.what));
        const wxString home = sandbox().path("home");
        if (writer.inUserFolder)
            wxSetEnv("HOME", place.home());
        if (writer.prepare)
            writer.prepare(place);
        takeReported();
        const eReported reported = writer.write(place);
        wxSetEnv("HOME", home);
        EXPECT_THAT(reported, testing::Not(testing::Contains(HasSubstr(toUtf8(place.folder())))));
        EXPECT_TRUE(wxFileExists(place.file(writer.fileName)));
    }
}
