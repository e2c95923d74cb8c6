// A running engine with a circuit project, and a text of everything that the user would miss.
#pragma once

#include "Engine/Base/FileBatch.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/Text.h"
#include "Engine/Laps/ExcludedRanges.h"
#include "Engine/Laps/LapTable.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Maths/MathManager.h"
#include "Engine/Project/EngineSetup.h"
#include "Engine/Project/OpenLog.h"
#include "Engine/Project/ProjectManager.h"
#include "Engine/Project/ProjectWindows.h"
#include "Engine/Store/LogStore.h"
#include "Platform/Paths.h"
#include "Support/Logs/SimulatedLog.h"
#include "Support/ResetEngine.h"
#include "Support/Sandbox.h"
#include "Support/TestMaths.h"

#include <gmock/gmock.h>

/// Desktops that are a text, which must be XML to be read.
class eTextDesktops : public eProjectWindows {
public:
    std::string layout;
    std::optional<eProjectLocation> otherLocation;

    bool loadLayout(const wxString& path, bool /*reportErrors*/) override
    {
        if (!loadXmlFile(path))
            return false;
        layout = fileContent(path);
        return true;
    }
    bool saveLayout(eFileBatch& files, const wxString& path) override { return files.write(path, asBytes(layout)); }
    bool layoutFileHolds(const wxString& path) override { return fileHolds(path, asBytes(layout)); }
    std::optional<eProjectLocation> askLocation(const wxString&) override { return otherLocation; }
};

class ProjectFixture : public testing::Test {
protected:
    static constexpr const char* kDefaultLayout = "<default/>";

    ProjectFixture()
    {
        ensureFolder(userPath());
        writeWholeFile(defaultLayoutPaths(eProjectType::Circuit).front(), asBytes(kDefaultLayout));
        restart();
        EXPECT_TRUE(theProjectManager.createProject(path("Spa"), "Spa", eProjectType::Circuit));
    }
    ~ProjectFixture() override { setProjectWindows(nullptr); }

    static wxString path(std::string_view name) { return sandbox().path(name); }
    static std::vector<std::string> takeMessages() { return std::exchange(sandbox().user.messages, {}); }

    /// As if the program were killed and started again.
    void restart()
    {
        resetEngine();
        desktops.layout.clear();
        setProjectWindows(&desktops);
        startEngine();
    }

    /// Each seed drives other lap times, and one lap more than the seed.
    static wxString writeLog(std::string_view name, int seed = 1)
    {
        static std::map<int, std::string> logs;
        if (!logs.contains(seed)) {
            writeSimulatedLog(path("simulated"), {.laps = seed + 1, .seed = static_cast<std::uint32_t>(seed)});
            logs[seed] = fileContent(path("simulated"));
        }
        return sandbox().write(name, logs[seed]);
    }

    static void addBookmarkToLap(int lap, const wxString& title)
    {
        const int start = theLogStore.laps[lap].startTick;
        theLogStore.addBookmark({.start = start + 100, .end = start + 600, .title = title, .text = "in " + title});
    }

    /// One log inside the folder and one outside, each with an exclusion and a bookmark; maths and desktops.
    void doSomeWork()
    {
        ASSERT_TRUE(openLog(writeLog("Spa/a.vdxlog", 1)));
        ASSERT_TRUE(openLog(writeLog("Card/b.vdxlog", 2)));
        ASSERT_EQ(theLogStore.lapCount(), 5);
        ASSERT_FALSE(theReferenceTrack.isEmpty());
        theExcludedRanges.excludeOutLap(0);
        theExcludedRanges.excludeLap(3);
        addBookmarkToLap(1, "Lock-up");
        addBookmarkToLap(4, "Traffic");
        defineChannel("twice", "'@SPEED' * 2");
        ASSERT_GT(physicalValueAt("math.twice", theLogStore.laps[4].startTick), 100);
        desktops.layout = "<mine/>";
    }

    /// Independent of where the log lies on the tick line.
    static std::string describeLog(int file)
    {
        const eLoadedLogFile& log = theLogStore.loadedFiles[file];
        wxString text = log.fileName();
        text << " out " << theExcludedRanges.contains(eExclusionKind::OutLap, file);
        for (int lap = theLogStore.firstLapOfFile(file); lap < theLogStore.firstLapOfFile(file + 1); ++lap) {
            text << " lap " << theLogStore.laps[lap].duration() << '/' << theLapTable.sectorTimeAt(lap, 0) << '/'
                 << physicalValueAt("math.twice", theLogStore.laps[lap].startTick + 1000)
                 << (theExcludedRanges.contains(lap) ? " excluded" : "");
        }
        for (const eBookmark& bookmark : theLogStore.bookmarks()) {
            if (bookmark.isUserBookmark() && log.span.holds(bookmark.start, bookmark.end))
                text << " [" << bookmark.start - log.span.startTick << ' ' << bookmark.text << ']';
        }
        return toUtf8(text);
    }

    [[nodiscard]] std::vector<std::string> describeProject() const
    {
        std::vector<std::string> lines{toUtf8(theProjectManager.getProjectTypeName()), desktops.layout};
        for (int file = 0; file < theLogStore.fileCount(); ++file)
            lines.push_back(describeLog(file));
        return lines;
    }

    eTextDesktops desktops;
};
