#include "Engine/Project/OpenLog.h"

#include "Engine/Base/Broadcast.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/Options.h"
#include "Engine/Base/Text.h"
#include "Engine/Base/Trace.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Formats/ChannelSettingsFile.h"
#include "Engine/Formats/LogFile.h"
#include "Engine/Formats/PacketLogFile.h"
#include "Engine/Laps/LogOrder.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Engine/Laps/SideFile.h"
#include "Engine/Maths/AliasManager.h"
#include "Engine/Maths/ReportManager.h"
#include "Engine/Project/ProjectManager.h"
#include "Engine/Project/ProjectVideos.h"
#include "Engine/Store/AlarmList.h"
#include "Engine/Store/LogStore.h"
#include "Platform/Memory.h"

#include <new>

namespace {

/// Empty when the log may join the loaded ones.
wxString refusalOf(const wxString& path)
{
    const wxString name = wxFileName(path).GetFullName();
    if (!theProjectManager.isLogNew(path))
        return "You're trying to load " + name + " another time";
    if (!theProjectManager.isSameLogType(path))
        return "Currently you can't work on files from different devices. To load " + name + " clear the data first.";
    return {};
}

void followUp(const wxString& path, bool byCommand)
{
    const int file = theLogStore.fileCount() - 1;
    // The reader has ended any comparison.
    theLogStore.resetLapComparison();
    if (byCommand) {
        theProjectManager.forgetUnloadedLog(path);
        placeVideosAfterLoad();
    }
    loadLogChannelsConfig();
    // Before the track: laps that start at the side file's line would not follow one made from the device's laps.
    loadMetadata(path, file);
    if (byCommand)
        generateTrackIfWanted();
    refreshProjectView();
    if (byCommand && theOptions.automaticallyRunReports)
        theReportManager.runAll(true, file);
    refreshBookmarkOverview();
}

/// Takes back what a load that ran out of memory had stored, down to the logs loaded before it.
void dropUnfinishedLog(int logsBefore)
{
    if (theLogStore.fileCount() <= logsBefore)
        return;
    if (logsBefore == 0) {
        unloadLogs();
        return;
    }
    theBroadcast.send(eChange::LoadStarting);
    removeLogWithLaps(theLogStore.fileCount() - 1);
    refreshProjectView();
}

/// A load may ask for more memory than there is, however its reader bounds it: that ends the load, not the program.
bool openLogWithinMemory(const wxString& path, wxString& error)
{
    const int logsBefore = theLogStore.fileCount();
    try {
        return openLogFile(path, error, logsBefore > 0);
    } catch (const std::bad_alloc&) {
        dropUnfinishedLog(logsBefore);
        releaseFreedMemory();
        error = formatText("Not enough memory to load '%s'.", path);
        return false;
    }
}

}  // namespace

eOpenLogResult openLog(const wxString& path, eLogUse use)
{
    const wxString fullPath = absolutePath(path);
    wxString error = refusalOf(fullPath);
    if (!error.empty() || !openLogWithinMemory(fullPath, error))
        return {.error = error};
    if (use != eLogUse::Batch)
        followUp(fullPath, use == eLogUse::Command);
    return {.opened = true};
}

void generateTrackIfWanted()
{
    if (theDesktopType == eProjectType::Circuit && theOptions.generateRefTrack)
        theReferenceTrack.ensureForLaps();
}

void unloadLogs()
{
    theBroadcast.send(eChange::LoadStarting);
    saveLogChannelsConfigIfChanged();
    theLogMap.clear();
    theLogStore.resetLapComparison();
    thePacketLogFile.close();
    clearLapModel();
    theLogMap.addStandardChannels();
    theLogMap.finishLoading();
    theAliasManager.resolveAll();
    theAlarmList.updateAlarmChannelsList();
    for (const eChange change :
         {eChange::ChannelReferences, eChange::Store, eChange::Laps, eChange::Bookmarks, eChange::Project})
        theBroadcast.send(change);
    // The logger's own channels have come back with defaults, which the next save would put in the file.
    loadLogChannelsConfig();
    releaseFreedMemory();
}

wxString logNamesText()
{
    eArray<wxString> names;
    for (const eLoadedLogFile& log : theLogStore.loadedFiles)
        names.push_back(log.fileName());
    return joinStrings(names, ", ");
}
