#include "Engine/Project/SafeOverwrite.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Notifier.h"
#include "Engine/Laps/SideFile.h"
#include "Engine/Project/ProjectFile.h"
#include "Engine/Store/LogStore.h"
#include "Platform/Paths.h"

#include <wx/filefn.h>

bool setAsideUnreadFile(const wxString& path)
{
    if (!wxFileExists(path))
        return true;
    const wxString folder = wxPathOnly(path);
    const wxString name = uniqueProjectName(folder, wxFileNameFromPath(path) + ".unread");
    if (wxRename(path, joinPath(folder, name)) != 0) {
        showSaveError(path);
        return false;
    }
    showWarning("File '%s' could not be read and is being replaced. It has been kept as '%s'.", path, name);
    return true;
}

bool saveSideFile(int file)
{
    const wxString log = theLogStore.loadedFiles[file].path;
    const wxString sideFile = sideFilePath(log);
    return (loadXmlFile(sideFile) || setAsideUnreadFile(sideFile)) && saveMetadata(log, file);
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
