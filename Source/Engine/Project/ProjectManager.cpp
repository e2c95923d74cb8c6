// The manager's list of logs. ProjectLoading.cpp and ProjectSaving.cpp hold its work on files.
#include "Engine/Project/ProjectManager.h"

#include "Engine/Base/Broadcast.h"
#include "Engine/Base/Files.h"
#include "Engine/Laps/LogOrder.h"
#include "Engine/Project/OpenLog.h"
#include "Engine/Project/ProjectVideos.h"
#include "Engine/Project/SafeOverwrite.h"
#include "Engine/Store/LogStore.h"
#include "Platform/Memory.h"

eProjectManager theProjectManager;

std::vector<eLogPathInfo> eProjectManager::logPaths() const
{
    std::vector<eLogPathInfo> paths;
    for (const eLoadedLogFile& log : theLogStore.loadedFiles)
        paths.push_back(parseLogPath(log.path));
    return paths;
}

bool eProjectManager::isLogNew(const wxString& path) const
{
    const eLogPathInfo candidate = parseLogPath(path);
    const std::vector<eLogPathInfo> logs = logPaths();
    return std::none_of(logs.begin(), logs.end(), [&](const eLogPathInfo& log) { return log.isSameLog(candidate); });
}

bool eProjectManager::isSameLogType(const wxString& path) const
{
    return theLogStore.fileCount() == 0 || lowerExtension(path) == lowerExtension(theLogStore.loadedFiles[0].path);
}

bool eProjectManager::clearLogs()
{
    if (!saveSideFiles() && !userAcceptsLoss())
        return false;
    m_unloadedLogs.clear();
    unloadLogs();
    return true;
}

bool eProjectManager::removeLog(int file)
{
    if (file < 0 || file >= theLogStore.fileCount() || (!saveSideFile(file) && !userAcceptsLoss()))
        return false;
    if (theLogStore.fileCount() == 1) {
        unloadLogs();
        return true;
    }
    theBroadcast.send(eChange::LoadStarting);
    removeLogWithLaps(file);
    releaseFreedMemory();
    placeVideosAfterReorder();
    refreshBookmarkOverview();
    refreshProjectView();
    return true;
}

bool eProjectManager::swapLogWithNext(int file)
{
    if (file < 0 || file + 1 >= theLogStore.fileCount())
        return false;
    theBroadcast.send(eChange::LoadStarting);
    swapLogsWithLaps(file);
    placeVideosAfterReorder();
    refreshBookmarkOverview();
    refreshProjectView();
    return true;
}

void eProjectManager::forgetUnloadedLog(const wxString& path)
{
    if (std::erase_if(m_unloadedLogs, [&](const eUnloadedLog& log) { return log.path == path; }) > 0)
        refreshProjectView();
}
