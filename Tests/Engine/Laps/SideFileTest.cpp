#include "LapTesting.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Base/Text.h"
#include "Engine/Base/Xml.h"
#include "Engine/Laps/LogOrder.h"
#include "Engine/Laps/SideFile.h"
#include "Engine/Project/ProjectManager.h"
#include "Engine/Project/SafeOverwrite.h"
#include "Engine/Track/Projection.h"
#include "Platform/Paths.h"
#include "Support/AwkwardText.h"
#include "Support/Engine/FailingPlace.h"
#include "Support/GeneratedBookmarks.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <thread>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

using testing::ElementsAre;
using testing::HasSubstr;
using namespace std::string_literals;

namespace {

void saveAll()
{
    for (int file = 0; file < theLogStore.fileCount(); ++file)
        ASSERT_TRUE(saveMetadata(theLogStore.loadedFiles[file].path, file));
}

void closeAll()
{
    startProject(theDesktopType);
    clearLapModel();
}

/// As a packet log with bookmarks of the device's, one at its very first tick and one past its last.
void open(const eDrive& drive)
{
    const int start = addDrive(drive);
    theLogStore.loadedFiles.back().header[0] = 1;
    theLogStore.addBookmark({.start = start, .end = start + 10, .title = "ignition"});
    theLogStore.addBookmark({.start = start + 900, .end = start + 950, .title = "knock"});
    theLogStore.addBookmark({.start = theLogStore.tickCount - 5, .end = theLogStore.tickCount + 50, .title = "cut"});
    loadMetadata(theLogStore.loadedFiles.back().path, theLogStore.fileCount() - 1);
}

void openWithSideFile(const std::string& content)
{
    closeAll();
    sandbox().write("run.tmdata", content);
    addTestLog(10000);
    addTestLaps({1000, 3000, 6000});
    theLogStore.addBookmark({.start = 5, .end = 6});
    loadMetadata(sandbox().path("run.zorlog"), 0);
}

/// The side file as a tree of the whole document gives it, which is the form that it has always had.
std::string sideFileAsATree(int file)
{
    const eLoadedLogFile& loaded = theLogStore.loadedFiles[file];
    const eLogFileSpan& log = theLapTable.span(file);
    const auto setTicks = [&](wxXmlNode& node, int start, int end) {
        setXmlIntAttribute(node, "start", start - log.startTick);
        setXmlIntAttribute(node, "end", end - log.startTick);
    };
    const eXmlRoot root = makeXmlRoot("metadata");
    setXmlIntAttribute(*root, "version", 1);
    wxXmlNode& bookmarks = addXmlChild(*root, "bookmarks");
    for (const eBookmark& bookmark : theLogStore.bookmarks()) {
        if (!bookmark.isUserBookmark() || !log.holds(bookmark.start, bookmark.end))
            continue;
        wxXmlNode& node = addXmlChild(bookmarks, "bookmark");
        setTicks(node, bookmark.start, bookmark.end);
        setXmlIntAttribute(node, "severity", static_cast<int>(bookmark.severity));
        setXmlAttribute(node, "title", bookmark.title);
        setXmlIntAttribute(node, "compareLap", bookmark.compareLap);
        setXmlAttribute(node, "compareLogName", bookmark.compareLogName);
        addXmlText(node, bookmark.text);
    }
    wxXmlNode& split = addXmlChild(*root, "logSplit");
    setXmlIntAttribute(split, "lapSource", static_cast<int>(loaded.lines ? eLapSource::StartLine : loaded.lapSource));
    if (loaded.lines) {
        if (loaded.lines->width != kDefaultLineWidth)
            setXmlIntAttribute(split, "lineWidth", loaded.lines->width);
        for (const auto& [name, point] :
             {std::pair("mercatorStart", loaded.lines->start), std::pair("mercatorEnd", loaded.lines->finish)}) {
            wxXmlNode& node = addXmlChild(split, name);
            setXmlAttribute(node, "x", formatFixed(point[0], 6, '.'));
            setXmlAttribute(node, "y", formatFixed(point[1], 6, '.'));
        }
    } else if (loaded.lapSource == eLapSource::Edited) {
        for (const eLogLap& lap : theLogStore.laps) {
            if (lap.fileIndex == file)
                setTicks(addXmlChild(split, "lap"), lap.startTick, lap.endTick);
        }
    }
    wxXmlNode& excluded = addXmlChild(*root, "excludedLaps");
    for (const eExcludedRange& range : theExcludedRanges.ranges()) {
        if (range.automatic || !log.holds(range.startTick, range.endTick))
            continue;
        const bool isLap = range.kind == eExclusionKind::Lap;
        wxXmlNode& node = addXmlChild(excluded, "region");
        setXmlIntAttribute(node, "lapType", isLap ? 0 : range.kind == eExclusionKind::OutLap ? 1 : 2);
        setXmlIntAttribute(node, "index", isLap ? range.index - theLapTable.lapsBeforeFile(file) : 0);
    }
    return std::string(asText(xmlToBytes(*root)));
}

/// Logs with random laps, lines, exclusions and bookmarks, whose texts hold characters of every kind.
class eRandomSideFiles {
public:
    explicit eRandomSideFiles(std::uint32_t seed) : m_random(seed) {}

    /// The index of the log whose side file is to be written.
    int make()
    {
        theLogStore.clear();
        clearLapModel();
        const int logs = pick(1, 3);
        for (int log = 0; log < logs; ++log) {
            const int ticks = pick(1, 4) * 5000;
            addTestLog(ticks, "log" + std::to_string(log) + ".vdxlog");
            std::vector<int> boundaries;
            for (int boundary = pick(0, ticks / 4); boundary < ticks && pick(0, 5) > 0; boundary += pick(1, ticks / 3))
                boundaries.push_back(boundary);
            addTestLaps(boundaries);
            eLoadedLogFile& loaded = theLogStore.loadedFiles[log];
            loaded.lapSource = static_cast<eLapSource>(pick(0, 2));
            if (pick(0, 2) == 0) {
                const auto coordinate = [&] { return std::uniform_real_distribution(-2e7, 2e7)(m_random); };
                loaded.lines = eLogLines{.start = {coordinate(), coordinate()},
                                         .finish = {coordinate(), coordinate()},
                                         .width = pick(0, 1) ? kDefaultLineWidth : pick(1, 255)};
            }
        }
        theLapTable.recountLaps();
        for (int log = 0; log < logs; ++log) {
            if (pick(0, 2) == 0)
                theExcludedRanges.excludeOutLap(log);
            if (pick(0, 2) == 0)
                theExcludedRanges.excludeInLap(log);
        }
        for (int lap = 0; lap < theLogStore.lapCount(); ++lap) {
            if (pick(0, 2) == 0)
                theExcludedRanges.excludeLap(lap);
        }
        for (int count = pick(0, 1) ? pick(0, 30) : 0; count > 0; --count)
            theLogStore.addBookmark(bookmark());
        return pick(0, logs - 1);
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }

    /// Now and then one of a report's, or one that reaches beyond a log.
    eBookmark bookmark()
    {
        const int start = pick(-10, theLogStore.tickCount);
        return {.start = start,
                .end = start + pick(0, pick(0, 9) ? 500 : 30000),
                .title = awkwardText(m_random, 12),
                .text = awkwardText(m_random, 40),
                .severity = static_cast<eSeverity>(pick(0, 2)),
                .compareLap = pick(0, 255),
                .compareLogName = awkwardText(m_random, 12),
                .owner = pick(0, 9) ? eBookmark::kUserOwner : pick(0, 3)};
    }

    std::mt19937 m_random;
};

}  // namespace

TEST(SideFile, IsWrittenByteForByteAsATreeOfItWouldBe)
{
    startProject();
    for (std::uint32_t seed = 0; seed < 3000; ++seed) {
        const int file = eRandomSideFiles(seed).make();
        const wxString log = theLogStore.loadedFiles[file].path;
        ASSERT_TRUE(saveMetadata(log, file)) << "seed " << seed;
        ASSERT_EQ(fileContent(sideFilePath(log)), sideFileAsATree(file)) << "seed " << seed;
    }

    // The demo's files were written so, and are left as they are.
    const wxString folder = sandbox().path("Demo");
    wxArrayString files;
    wxDir::GetAllFiles(dataPath("Demo"), &files, {}, wxDIR_FILES);
    ASSERT_TRUE(ensureFolder(folder));
    for (const wxString& file : files)
        ASSERT_TRUE(wxCopyFile(file, joinPath(folder, wxFileNameFromPath(file))));
    ASSERT_TRUE(theProjectManager.loadProject(joinPath(folder, "Demo.tmproject")));
    ASSERT_EQ(theLogStore.fileCount(), 2);
    for (int file = 0; file < theLogStore.fileCount(); ++file) {
        const wxString sideFile = sideFilePath(theLogStore.loadedFiles[file].path);
        const std::string shipped = fileContent(sideFile);
        EXPECT_EQ(sideFileAsATree(file), shipped);
        ASSERT_TRUE(std::remove(sideFile.utf8_string().c_str()) == 0);
        ASSERT_TRUE(saveMetadata(theLogStore.loadedFiles[file].path, file));
        EXPECT_EQ(fileContent(sideFile), shipped);
    }
}

TEST(SideFile, EverythingIsTheSameAfterThreeRounds)
{
    const eDrive first = {.firstCount = 4, .fileName = "a.vdxlog"};
    const eDrive second = {.speed = 25, .fileName = "b.rkulog"};
    setDecimalSeparator(',');
    startProject();
    open(first);
    open(second);
    theLapDetector.lineWidth = 25;
    placeStartLine(first.mercatorAt(50));
    ASSERT_TRUE(moveLapStart(1, theLogStore.laps[1].startTick + 77));
    ASSERT_TRUE(insertLapStart(100));
    theExcludedRanges.excludeLap(2);
    theExcludedRanges.excludeLap(5);
    theExcludedRanges.excludeOutLap(1);
    theExcludedRanges.excludeInLap(0);
    theLogStore.addBookmark(
        {300500, 301000, fromUtf8("Zürich \"<&>\"\n"), "\n <two>\r\n lines ", eSeverity::Error, 300, "a.vdxlog"});
    const auto bookmarks = theLogStore.bookmarks();
    theLogStore.addBookmark({.start = 300600, .end = 300700, .owner = 0});
    const eTickPairs laps = lapTicks();
    const eExcludedRanges exclusions = theExcludedRanges;
    const std::vector<int> starts = theLapDetector.userLapStarts;

    for (int round = 0; round < 3; ++round) {
        saveAll();
        closeAll();
        open(first);
        open(second);
        EXPECT_THAT(theLogStore.bookmarks(), testing::UnorderedElementsAreArray(bookmarks));
        EXPECT_EQ(lapTicks(), laps);
        EXPECT_EQ(theExcludedRanges, exclusions);
        EXPECT_EQ(theLapDetector.userLapStarts, starts);
        EXPECT_EQ(theLapDetector.lineWidth, 25);
        EXPECT_EQ(theLapTable.firstLapNumber(), 4);
    }
}

TEST(SideFile, LogsOfDifferentCircuitsKeepTheLapsOfTheirOwnLines)
{
    const eDrive drives[] = {{.firstCount = -1, .fileName = "a.vdxlog"},
                             {.origin = {1'000'000, 2'000'000}, .firstCount = -1, .fileName = "b.vdxlog"}};
    for (const eDrive& drive : drives) {
        closeAll();
        open(drive);
        placeStartLine(drive.mercatorAt(50));
        saveAll();
    }
    const std::string firstFile = fileContent(sandbox().path("a.tmdata"));
    EXPECT_THAT(firstFile, HasSubstr("mercatorStart"));
    for (int round = 0; round < 2; ++round) {
        closeAll();
        open(drives[0]);
        open(drives[1]);
        expectLaps(6, drives[0].lapSeconds(), 0.01);
        saveAll();
        EXPECT_EQ(fileContent(sandbox().path("a.tmdata")), firstFile);
    }
}

TEST(SideFile, LinesSurviveAProjectThatHasNoUseForThem)
{
    const eDrive drive = {.laps = 1, .firstCount = -1};
    startProject(eProjectType::Rally);
    open(drive);
    theLapDetector.finishPoint = drive.mercatorAt(650);
    placeStartLine(drive.mercatorAt(150));
    for (const eProjectType type : {eProjectType::Circuit, eProjectType::Dyno, eProjectType::Rally}) {
        saveAll();
        theDesktopType = type;
        closeAll();
        open(drive);
    }
    expectLaps(1, 25, 0.01);
}

TEST(SideFile, AnExclusionStaysWithItsLapWhenAnotherLogsLineCutsTheLogAnew)
{
    const eDrive drive = {.laps = 4, .lead = 600, .fileName = "b.vdxlog"};
    startProject();
    open(drive);
    theExcludedRanges.excludeLap(1);
    const int middle = theLogStore.laps[1].startTick + theLogStore.laps[1].duration() / 2;
    saveAll();

    closeAll();
    open({.fileName = "a.vdxlog"});
    placeStartLine(drive.mercatorAt(360));  // which the lead-in crosses too, and so makes one lap more
    open(drive);
    EXPECT_EQ(theLogStore.loadedFiles[1].lapSource, eLapSource::StartLine);
    EXPECT_THAT(excludedLaps(), ElementsAre(theLapTable.firstLapOfFile(1) + 2));
    EXPECT_TRUE(theExcludedRanges.containsTick(theLapTable.span(1).startTick + middle));
}

TEST(SideFile, LapTimesComeBackToTheTickWhateverElseIsLoaded)
{
    const eDrive drive = {.laps = 30, .noise = 1, .fileName = "b.vdxlog"};
    const auto durationsOfLastLog = [] {
        std::vector<int> ticks;
        for (int lap = theLapTable.firstLapOfFile(theLapTable.fileCount() - 1); lap < theLogStore.lapCount(); ++lap)
            ticks.push_back(theLogStore.laps[lap].duration());
        return ticks;
    };
    for (const int distance : {20, 35, 50, 65}) {
        closeAll();
        addDrive({.swerve = [](double seconds) { return std::sin(seconds * 2) * 2; }, .fileName = "a.vdxlog"});
        addDrive(drive);
        // On a whole GPS position, as a line that is taken from the reference track is.
        const eGpsPoint place = mercatorToLatLon(drive.mercatorAt(distance));
        placeStartLine(latLonToMercator(place.longitude, place.latitude));
        const std::vector<int> durations = durationsOfLastLog();
        saveAll();
        closeAll();
        open(drive);
        EXPECT_EQ(durationsOfLastLog(), durations) << distance;
    }
}

TEST(SideFile, ThreeHundredLapsKeepTheirExclusionsApart)
{
    const eDrive drive = {.route = {{100}, leftTurn(20, 180), {100}, leftTurn(20, 180)}, .laps = 300};
    startProject();
    open(drive);
    placeStartLine(drive.mercatorAt(0));
    theReferenceTrack.ensureForLaps();
    theExcludedRanges.excludeLap(255);
    theExcludedRanges.excludeLap(299);
    saveAll();
    closeAll();
    open(drive);
    expectLaps(300, drive.lapSeconds(), 0.01);
    EXPECT_THAT(excludedLaps(), ElementsAre(255, 299));
    EXPECT_EQ(theExcludedRanges.count(), 2);
    EXPECT_NEAR(theLapTable.sectionDuration(298, 1), theLapTable.sectionDuration(0, 1), 10);
}

TEST(SideFile, HasItsFormAndSurvivesControlCharacters)
{
    startProject();
    addTestLog(10);
    addTestLog(10000);
    addTestLaps({1000, 3000});
    ASSERT_TRUE(moveLapEnd(0, 304000));
    theLogStore.addBookmark({300010, 300020, "a\x01z", "b\x1b", eSeverity::Warning});
    theLogStore.addBookmark({.start = 300010, .end = 310001});
    theExcludedRanges.excludeInLap(1);
    theExcludedRanges.excludeLap(0);
    theExcludedRanges.excludeOutLap(1);
    sandbox().write("day.1/other", "");
    ASSERT_TRUE(saveMetadata(sandbox().path("day.1/run"), 1));
    EXPECT_EQ(fileContent(sandbox().path("day.1/run.tmdata")), R"(<?xml version="1.0" encoding="UTF-8"?>
<metadata version="1">
  <bookmarks>
    <bookmark start="10" end="20" severity="1" title="az" compareLap="255" compareLogName="">b</bookmark>
  </bookmarks>
  <logSplit lapSource="1">
    <lap start="1000" end="4000"/>
  </logSplit>
  <excludedLaps>
    <region lapType="1" index="0"/>
    <region lapType="0" index="0"/>
    <region lapType="2" index="0"/>
  </excludedLaps>
</metadata>
)");

    EXPECT_FALSE(saveMetadata(sandbox().path("gone/run.vdxlog"), 1));
    EXPECT_THAT(sandbox().user.messages, ElementsAre(HasSubstr("run.tmdata' could not be saved.")));
}

TEST(SideFile, AnUnchangedLogWhereNothingCanBeWrittenIsSavedWithoutComplaint)
{
    for (const eWriteFailure failure : {eWriteFailure::ReadOnlyFolder, eWriteFailure::FullDisk}) {
        if (!eFailingPlace::isPossible(failure))
            GTEST_SKIP() << "This process cannot make the place.";
        for (const bool hadSideFile : {true, false}) {
            SCOPED_TRACE(std::string(nameOf(failure)) + (hadSideFile ? " with a side file" : " without one"));
            closeAll();
            addTestLog(10000);
            addTestLaps({1000, 3000});
            eFailingPlace card(failure,
                               sandbox().path(std::string("card ") + nameOf(failure) + (hadSideFile ? "+" : "-")));
            const wxString log = card.file("run.vdxlog");
            const wxString sideFile = card.file("run.tmdata");
            if (hadSideFile) {
                theLogStore.addBookmark({.start = 100, .end = 200, .title = "Turn 1"});
                ASSERT_TRUE(saveMetadata(log, 0));
                closeAll();
                addTestLog(10000);
                addTestLaps({1000, 3000});
            }
            loadMetadata(log, 0);
            const std::string before = hadSideFile ? fileContent(sideFile) : "";
            card.breakFor("run.tmdata");

            EXPECT_TRUE(saveMetadata(log, 0));
            EXPECT_THAT(sandbox().user.messages, ElementsAre());
            theLogStore.addBookmark({.start = 300, .end = 400, .title = "Turn 2"});
            EXPECT_FALSE(saveMetadata(log, 0));
            EXPECT_THAT(std::exchange(sandbox().user.messages, {}),
                        ElementsAre(HasSubstr("run.tmdata' could not be saved.")));
            EXPECT_EQ(wxFileExists(sideFile), hadSideFile);
            if (hadSideFile)
                EXPECT_EQ(fileContent(sideFile), before);
        }
    }
}

TEST(SideFile, OneThatCannotBeReadIsToldAtLoadAndNeverWrittenOver)
{
    const std::string written = sideFileHead() + R"(<bookmark start="100" end="200" title="Turn 1"/>)" + sideFileTail();
    const std::string cases[] = {written.substr(0, written.size() / 2), "\x89PNG\r\n\x1a\n\0\0 not a side file"s, "",
                                 R"(<layout version="2.1"><desktops><desktop name="Mine"/></desktops></layout>)"};
    const auto bookmarkAfterLoading = [] { theLogStore.addBookmark({.start = 300, .end = 400, .title = "Turn 2"}); };
    int number = 0;
    for (const std::string& content : cases) {
        SCOPED_TRACE(content);
        const std::string place = "place " + std::to_string(++number);
        closeAll();
        addTestLog(10000);
        const wxString sideFile = sandbox().write(place + "/run.tmdata", content);
        const wxString log = replaceExtension(sideFile, "vdxlog");
        EXPECT_FALSE(loadMetadata(log, 0));
        EXPECT_EQ(std::exchange(sandbox().user.warnings, {}),
                  std::vector<std::string>{"The bookmarks and lap settings in '" + toUtf8(sideFile) +
                                           "' could not be read: the log is shown without them. The file has been "
                                           "kept as 'run.tmdata.unread'."});
        EXPECT_EQ(fileContent(sideFile + ".unread"), content);
        EXPECT_FALSE(wxFileExists(sideFile));
        bookmarkAfterLoading();
        EXPECT_TRUE(saveMetadata(log, 0));
        EXPECT_THAT(fileContent(sideFile), HasSubstr("Turn 2"));
        EXPECT_EQ(fileContent(sideFile + ".unread"), content);

        if (!eFailingPlace::isPossible(eWriteFailure::ReadOnlyFolder))
            continue;
        // Where it cannot be set aside, it stays as it is while nothing is lost by that.
        closeAll();
        addTestLog(10000);
        eFailingPlace card(eWriteFailure::ReadOnlyFolder, sandbox().path("card " + place));
        card.plant("run.tmdata", content);
        card.breakFor("run.tmdata");
        EXPECT_FALSE(loadMetadata(card.file("run.vdxlog"), 0));
        EXPECT_EQ(std::exchange(sandbox().user.warnings, {}),
                  std::vector<std::string>{"The bookmarks and lap settings in '" + toUtf8(card.file("run.tmdata")) +
                                           "' could not be read: the log is shown without them."});
        EXPECT_TRUE(saveMetadata(card.file("run.vdxlog"), 0));
        EXPECT_THAT(sandbox().user.messages, ElementsAre());
        bookmarkAfterLoading();
        EXPECT_FALSE(saveMetadata(card.file("run.vdxlog"), 0));
        EXPECT_THAT(std::exchange(sandbox().user.messages, {}),
                    ElementsAre(HasSubstr("run.tmdata' could not be saved.")));
        EXPECT_EQ(fileContent(card.file("run.tmdata")), content);
        EXPECT_THAT(sandbox().user.warnings, ElementsAre());
    }
}

TEST(SideFile, OneChangedOnDiskSinceTheLoadIsSetAsideBeforeASaveUnlessItIsStillXml)
{
    const std::string sound = sideFileHead() + R"(<bookmark start="100" end="200" title="Turn 1"/>)" + sideFileTail();
    std::string many = sideFileHead();
    for (int bookmark = 0; bookmark < 3000; ++bookmark)
        many += "    <bookmark start=\"1\" end=\"2\" title=\"Kerb " + std::to_string(bookmark) + "\"/>\n";
    many += sideFileTail();
    struct eCase {
        const char* what;
        std::optional<std::string> content;  ///< none: the file is gone
        bool isSetAside;
    };
    const eCase cases[] = {
        {"cut", sound.substr(0, sound.size() / 2), true},
        {"cut at the end of a long file", many.substr(0, many.size() - 3), true},
        {"empty", "", true},
        {"no XML", "\x89PNG\r\n\x1a\n\0\0 not a side file"s, true},
        {"XML of another kind", R"(<layout version="2.1"><desktops><desktop name="Mine"/></desktops></layout>)", false},
        {"another side file", many, false},
        {"gone", std::nullopt, false},
    };
    int number = 0;
    for (const eCase& each : cases) {
        SCOPED_TRACE(each.what);
        closeAll();
        addTestLog(10000);
        const std::string name = "changed " + std::to_string(++number) + "/run.tmdata";
        const wxString sideFile = sandbox().write(name, sound);
        theLogStore.loadedFiles[0].path = replaceExtension(sideFile, "vdxlog");
        ASSERT_TRUE(loadMetadata(theLogStore.loadedFiles[0].path, 0));
        if (each.content)
            sandbox().write(name, *each.content);
        else
            ASSERT_TRUE(wxRemoveFile(sideFile));
        theLogStore.addBookmark({.start = 300, .end = 400, .title = "Turn 2"});

        EXPECT_TRUE(saveSideFile(0));
        EXPECT_THAT(fileContent(sideFile), HasSubstr("Turn 2"));
        EXPECT_EQ(wxFileExists(sideFile + ".unread"), each.isSetAside);
        if (each.isSetAside) {
            EXPECT_EQ(fileContent(sideFile + ".unread"), *each.content);
            EXPECT_EQ(std::exchange(sandbox().user.warnings, {}),
                      std::vector<std::string>{"File '" + toUtf8(sideFile) +
                                               "' could not be read and is being replaced. It has been kept as "
                                               "'run.tmdata.unread'."});
        }
        EXPECT_THAT(sandbox().user.warnings, ElementsAre());
        EXPECT_THAT(sandbox().user.messages, ElementsAre());
    }

    // A folder that has taken its name since is not the program's to move.
    closeAll();
    addTestLog(10000);
    const wxString sideFile = sandbox().write("changed to a folder/run.tmdata", sound);
    theLogStore.loadedFiles[0].path = replaceExtension(sideFile, "vdxlog");
    ASSERT_TRUE(loadMetadata(theLogStore.loadedFiles[0].path, 0));
    ASSERT_TRUE(wxRemoveFile(sideFile));
    sandbox().write("changed to a folder/run.tmdata/notes.txt", "the user's own");
    theLogStore.addBookmark({.start = 300, .end = 400, .title = "Turn 2"});
    EXPECT_FALSE(saveSideFile(0));
    EXPECT_THAT(std::exchange(sandbox().user.messages, {}), ElementsAre(HasSubstr("run.tmdata' could not be saved.")));
    EXPECT_EQ(fileContent(joinPath(sideFile, "notes.txt")), "the user's own");
    EXPECT_THAT(sandbox().user.warnings, ElementsAre());
}

// A save does not read again a file as it was read or written last, which for a long one would take its memory once
// more: it knows that one by its size, its times and its place on the disk. Another hand that leaves one of them as it
// was still changes another: the file is checked, and set aside where it cannot be read.
TEST(SideFile, OneChangedByAnotherHandSinceItWasReadOrWrittenIsCheckedEvenWhereItLooksTheSame)
{
    const std::string sound = sideFileHead() + R"(<bookmark start="100" end="200" title="Turn 1"/>)" + sideFileTail();
    // Of the same size, with its time set back to the sound file's: only its place, or the time of the change, tells.
    std::string damaged = sound;
    damaged.replace(damaged.find("<bookmark"), 2, "<<");
    enum class eHand { InPlace, Renamed };
    int number = 0;
    for (const bool afterASave : {false, true}) {
        for (const eHand hand : {eHand::InPlace, eHand::Renamed}) {
            SCOPED_TRACE(testing::Message() << (afterASave ? "after a save, " : "after the load, ")
                                            << (hand == eHand::InPlace ? "written in place" : "put in its place"));
            closeAll();
            addTestLog(10000);
            const std::string name = "by another hand " + std::to_string(++number) + "/run.tmdata";
            const wxString sideFile = sandbox().write(name, sound);
            theLogStore.loadedFiles[0].path = replaceExtension(sideFile, "vdxlog");
            ASSERT_TRUE(loadMetadata(theLogStore.loadedFiles[0].path, 0));
            if (afterASave) {
                theLogStore.addBookmark({.start = 500, .end = 600, .title = "Turn 9"});
                ASSERT_TRUE(saveSideFile(0));
                damaged = fileContent(sideFile);
                damaged.replace(damaged.find("<bookmark"), 2, "<<");
            }
            const std::string before = fileContent(sideFile);
            const std::filesystem::path file = toUtf8(sideFile);
            const auto time = std::filesystem::last_write_time(file);
            // The clock of a file's times may move on only every few milliseconds.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            if (hand == eHand::InPlace) {
                std::fstream(file, std::ios::in | std::ios::out | std::ios::binary) << damaged;
            } else {
                const wxString other = sandbox().write(name + ".new", damaged);
                std::filesystem::rename(toUtf8(other), file);
            }
            std::filesystem::last_write_time(file, time);
            ASSERT_EQ(fileContent(sideFile).size(), before.size());
            theLogStore.addBookmark({.start = 300, .end = 400, .title = "Turn 2"});

            EXPECT_TRUE(saveSideFile(0));
            EXPECT_EQ(fileContent(sideFile + ".unread"), damaged);
            EXPECT_THAT(fileContent(sideFile), HasSubstr("Turn 2"));
            EXPECT_EQ(std::exchange(sandbox().user.warnings, {}).size(), 1U);
            EXPECT_THAT(sandbox().user.messages, ElementsAre());
        }
    }
}

TEST(SideFile, ADiskThatFillsWhileTheFileIsWrittenKeepsTheFileBefore)
{
    if (!eFailingPlace::isPossible(eWriteFailure::FullDisk))
        GTEST_SKIP() << "This process cannot make the place.";
    closeAll();
    addTestLog(10000);
    const eFailingPlace disk(eWriteFailure::FullDisk, sandbox().path("small disk"), "64k");
    const wxString log = disk.file("run.vdxlog");
    theLogStore.addBookmark({.start = 100, .end = 200, .title = "Turn 1"});
    ASSERT_TRUE(saveMetadata(log, 0));
    const auto before = disk.contents();

    for (int bookmark = 0; bookmark < 2000; ++bookmark)
        theLogStore.addBookmark({.start = bookmark, .end = bookmark + 1, .title = "Kerb"});
    EXPECT_FALSE(saveMetadata(log, 0));
    EXPECT_THAT(sandbox().user.messages, ElementsAre(HasSubstr("run.tmdata' could not be saved.")));
    EXPECT_EQ(disk.contents(), before);
}

TEST(SideFile, AFolderInItsPlaceIsToldAtLoadAndLeftAlone)
{
    closeAll();
    addTestLog(10000);
    const wxString sideFile = sandbox().path("folder/run.tmdata");
    ASSERT_TRUE(wxFileName::Mkdir(sideFile, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    sandbox().write("folder/run.tmdata/notes.txt", "the user's own");
    const wxString log = replaceExtension(sideFile, "vdxlog");

    EXPECT_FALSE(loadMetadata(log, 0));
    EXPECT_EQ(std::exchange(sandbox().user.warnings, {}),
              std::vector<std::string>{"The bookmarks and lap settings in '" + toUtf8(sideFile) +
                                       "' could not be read: the log is shown without them."});
    EXPECT_TRUE(saveMetadata(log, 0));
    EXPECT_THAT(sandbox().user.messages, ElementsAre());
    theLogStore.addBookmark({.start = 300, .end = 400, .title = "Turn 2"});
    EXPECT_FALSE(saveMetadata(log, 0));
    EXPECT_THAT(std::exchange(sandbox().user.messages, {}), ElementsAre(HasSubstr("run.tmdata' could not be saved.")));
    EXPECT_EQ(fileContent(joinPath(sideFile, "notes.txt")), "the user's own");
    EXPECT_FALSE(wxFileName::Exists(sideFile + ".unread"));
    EXPECT_THAT(sandbox().user.warnings, ElementsAre());
}

TEST(SideFile, TakesOnlyWhatMakesSense)
{
    openWithSideFile(R"(<any>
        <bookmarks><!-- none --><mark start="0x10" end="2147483647" severity="7"> </mark></bookmarks>
        <logSplit lapSource="1"><!-- none -->
            <lap start="7000" end="99999"/><lap start="-5" end="2000"/><lap start="1500" end="4000"/>
            <lap start="6000" end="5000"/><lap/>
        </logSplit>
        <excludedLaps><!-- none --><region index="-1"/><region index="3"/><region index="2"/></excludedLaps></any>)");
    EXPECT_THAT(theLogStore.bookmarks(), ElementsAre(eBookmark{5, 6}, eBookmark{16, 10000}));
    EXPECT_EQ(lapTicks(), (eTickPairs{{0, 2000}, {2000, 4000}, {7000, 10000}}));
    EXPECT_THAT(excludedLaps(), ElementsAre(2));

    for (const char* content : {"", "<a><logSplit lapSource='1'/>", "<a><logSplit lapSource='9'/></a>",
                                "<a><logSplit lapSource='2'><mercatorStart x='1' y='2'/></logSplit></a>"}) {
        openWithSideFile(content);
        EXPECT_EQ(lapTicks(), (eTickPairs{{1000, 3000}, {3000, 6000}})) << content;
        EXPECT_EQ(theLogStore.loadedFiles[0].lapSource, eLapSource::Device);
    }

    openWithSideFile(
        "<a><logSplit lapSource='2'><mercatorStart x='1,5' y='2.5'/><mercatorEnd x='3' y='4'/></logSplit></a>");
    EXPECT_EQ(theLapDetector.startPoint, (ePlanePoint{1.5, 2.5}));
    EXPECT_THAT(sandbox().user.messages, ElementsAre());

    // Behind another log, an index below zero would name that log's last lap. A log without laps is its own in lap.
    closeAll();
    addTestLog(10000, "before.vdxlog");
    addTestLaps({1000, 3000});
    sandbox().write("run.tmdata", "<a><excludedLaps><region index='-1'/><region lapType='2'/></excludedLaps></a>");
    addTestLog(10000);
    loadMetadata(sandbox().path("run.zorlog"), 1);
    EXPECT_THAT(excludedLaps(), ElementsAre());
    ASSERT_EQ(theExcludedRanges.count(), 1);
    EXPECT_EQ(theExcludedRanges.startAt(0), theLapTable.span(1).startTick);
    EXPECT_EQ(theExcludedRanges.endAt(0), theLapTable.span(1).endTick);
}

TEST(SideFile, GeneratedBookmarksReadAsTheyWereWritten)
{
    constexpr int kLogTicks = 10000;
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        const bool isPacketLog = seed % 2 == 0;
        SCOPED_TRACE(seed);
        closeAll();
        addTestLog(kLogTicks);
        if (isPacketLog)
            theLogStore.loadedFiles[0].header[0] = 1;
        // The device's own bookmark, which the side file holds as the user left it.
        const eBookmark device{.start = 5, .end = 6, .title = "device"};
        theLogStore.addBookmark(device);

        eBookmarkGenerator generator(seed, kLogTicks, seed > 2);
        std::vector<eBookmark> expected;
        if (!isPacketLog)
            expected.push_back(device);
        std::string content = sideFileHead();
        for (int count = 0; count < 300; ++count)
            content += generator.next(expected.emplace_back());
        sandbox().write("run.tmdata", content + sideFileTail());
        ASSERT_TRUE(loadMetadata(sandbox().path("run.vdxlog"), 0));
        EXPECT_EQ(theLogStore.bookmarks(), expected);

        // Cut short, the file is not well-formed and changes nothing.
        closeAll();
        addTestLog(kLogTicks);
        theLogStore.addBookmark(device);
        sandbox().write("run.tmdata", content);
        EXPECT_FALSE(loadMetadata(sandbox().path("run.vdxlog"), 0));
        EXPECT_THAT(theLogStore.bookmarks(), ElementsAre(device));
    }
}

TEST(SideFile, OnlyTheFirstListOfBookmarksInTheRootCounts)
{
    const std::string list = "<bookmarks><b start='1' end='2' title='first'/></bookmarks>";
    const std::string other = "<bookmarks><b start='3' end='4' title='second'/></bookmarks>";
    const eBookmark device{.start = 5, .end = 6, .title = "device"};
    const eBookmark first{.start = 1, .end = 2, .title = "first"};
    const struct {
        std::string content;
        std::vector<eBookmark> read;  ///< behind the device's bookmark, which a list of bookmarks replaces
        bool replacesDevice;
        bool isSideFile = true;  ///< else one of another kind, which is set aside
    } cases[] = {
        {"<a>" + list + other + "</a>", {first}, true},
        {"<a><!-- bookmarks -->" + list + "</a>", {first}, true},
        {"<a><other>" + list + "</other></a>", {}, false, false},
        // An instruction of that name is the list, and holds nothing.
        {"<a><?bookmarks?>" + list + "</a>", {}, true},
        {"<a><?logSplit?><?mercatorStart?>" + list + "</a>", {first}, true},
    };
    for (const auto& [content, read, replacesDevice, isSideFile] : cases) {
        SCOPED_TRACE(content);
        closeAll();
        addTestLog(10000);
        theLogStore.loadedFiles[0].header[0] = 1;
        theLogStore.addBookmark(device);
        sandbox().write("run.tmdata", content);
        ASSERT_EQ(loadMetadata(sandbox().path("run.vdxlog"), 0), isSideFile);
        EXPECT_EQ(std::exchange(sandbox().user.warnings, {}).size(), isSideFile ? 0U : 1U);
        std::vector<eBookmark> expected = read;
        if (!replacesDevice)
            expected.insert(expected.begin(), device);
        EXPECT_EQ(theLogStore.bookmarks(), expected);
        EXPECT_EQ(theLogStore.loadedFiles[0].lapSource, eLapSource::Device);
    }
}

TEST(SideFile, KeepsTheUsersExclusionsAndNotThoseOfMissedBoundaries)
{
    startProject();
    const eDrive first = {.laps = 1, .fileName = "a.vdxlog"};
    open(first);
    placeStartLine(first.mercatorAt(0));
    theReferenceTrack.ensureForLaps();
    // Its second and third laps pass the end of the first straight 40 m beside it, and so are excluded until the
    // track changes. The user excludes the third as well.
    const auto beside = [](double seconds) { return std::fmod(seconds - 62, eDrive().lapSeconds()) < 6; };
    const eDrive second = {
        .swerve = [&](double seconds) { return seconds > 62 && seconds < 120 && beside(seconds) ? -40.0 : 0.0; },
        .fileName = "b.vdxlog"};
    open(second);
    theExcludedRanges.excludeLap(3);
    ASSERT_THAT(excludedLaps(), ElementsAre(2, 3));

    saveAll();
    closeAll();
    open(first);
    open(second);
    EXPECT_THAT(excludedLaps(), ElementsAre(2, 3));
    theReferenceTrack.joinWithNext(0);
    theLapTable.rebuildSectionTimes();
    EXPECT_THAT(excludedLaps(), ElementsAre(3));
}
