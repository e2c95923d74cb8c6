#include "Engine/Project/SafeOverwrite.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Notifier.h"
#include "Engine/Base/Xml.h"
#include "Engine/Laps/SideFile.h"
#include "Engine/Store/LogStore.h"
#include "Platform/Paths.h"

#include <new>

#include <wx/filefn.h>

namespace {

/// A side file may hold very many bookmarks, and the save that follows needs the memory: it is not made a tree. One
/// that memory cannot hold is taken as unreadable, and kept whole beside the new one.
bool isReadable(const wxString& sideFile)
{
    try {
        return isXmlFile(sideFile);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

}  // namespace

bool saveSideFile(int file)
{
    const eLoadedLogFile& log = theLogStore.loadedFiles[file];
    const wxString path = sideFilePath(log.path);
    // One that was not read as the log loaded is left to the save, which keeps it while the log is unchanged. One that
    // is as it was read or written last is not read again, which for a long file would take its memory once more.
    const bool isKnown = log.isSideFileUnread || (log.sideFileStamp && fileStamp(path) == log.sideFileStamp);
    return (isKnown || isReadable(path) || setAsideUnreadFile(path)) && saveMetadata(log.path, file);
}

bool saveSideFiles()
{
    bool saved = true;
    for (int file = 0; file < theLogStore.fileCount(); ++file)
        saved &= saveSideFile(file);
    return saved;
}

bool userAcceptsLoss(const wxString& what)
{
    return showMessageBox(what + " that could not be saved will be lost. Do you want to continue?",
                          wxYES_NO | wxNO_DEFAULT | wxICON_WARNING) == wxYES;
}
