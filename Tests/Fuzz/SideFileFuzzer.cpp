// Any bytes as the side file of the second of two logs.

#include "Engine/Base/Numbers.h"
#include "Engine/Base/Text.h"
#include "Engine/Base/Xml.h"
#include "Engine/Laps/LapEditing.h"
#include "Engine/Laps/SideFile.h"
#include "Engine/Store/LogStore.h"
#include "Support/Sandbox.h"
#include "Support/TestDrives.h"

#include <cstdlib>

#include <wx/filefn.h>
#include <wx/init.h>

namespace {

eLapSnapshot loadLogs()
{
    declareDriveChannels();
    addDrive({.laps = 1, .speed = 60});
    theReferenceTrack.ensureForLaps();
    addDrive({.laps = 2, .speed = 60});
    theLogStore.loadedFiles.back().header[0] = 1;
    return {};
}

/// The bookmarks of a tree of the document: every element of the root's first child named "bookmarks", with the
/// first text or CDATA inside it.
std::vector<eBookmark> bookmarksOfTree(eByteSpan data, const eLogFileSpan& log)
{
    const eXmlRoot root = parseXml(data, true);
    std::vector<eBookmark> bookmarks;
    const auto tick = [&](const wxXmlNode* node, const char* name) {
        return log.startTick + std::clamp(xmlIntAttribute(node, name, 0), 0, log.length());
    };
    for (const wxXmlNode* node : xmlChildren(findXmlChild(root.get(), "bookmarks"))) {
        const int severity = xmlIntAttribute(node, "severity", 0) & 0xFF;
        const int compareLap = xmlIntAttribute(node, "compareLap", eBookmark::kNoCompareLap);
        const wxString text = node->GetNodeContent();
        bookmarks.push_back(
            {tick(node, "start"), tick(node, "end"), xmlTextAttribute(node, "title"),
             trimmed(text).empty() ? wxString() : text, static_cast<eSeverity>(severity <= 2 ? severity : 0),
             compareLap >= 0 ? compareLap : eBookmark::kNoCompareLap, xmlTextAttribute(node, "compareLogName")});
    }
    return bookmarks;
}

void checkLaps()
{
    int reached = 0;
    for (const eLogLap& lap : theLogStore.laps) {
        if (lap.startTick < reached || lap.duration() <= 0 ||
            !theLapTable.span(lap.fileIndex).holds(lap.startTick, lap.endTick))
            std::abort();
        reached = lap.endTick;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const wxInitializer toolkit;
    static eSandbox world;
    static const eLapSnapshot asLoaded = loadLogs();
    asLoaded.restore();
    theLogStore.editBookmarks().clear();

    const wxString log = world.path("run.vdxlog");
    world.write("run.tmdata", eByteSpan(data, size));
    if (!loadMetadata(log, 1)) {
        // One that cannot be read has been set aside, and told: the next would join it.
        wxRemoveFile(world.path("run.tmdata.unread"));
        world.user.warnings.clear();
        return 0;
    }
    checkLaps();
    if (theLogStore.bookmarks() != bookmarksOfTree(eByteSpan(data, size), theLogStore.loadedFiles[1].span))
        std::abort();

    // What is written can be read, and multiplies nothing.
    const std::size_t bookmarks = theLogStore.bookmarks().size();
    if (!saveMetadata(log, 1) || !loadMetadata(log, 1) || theLogStore.bookmarks().size() != bookmarks)
        std::abort();
    checkLaps();
    return 0;
}
