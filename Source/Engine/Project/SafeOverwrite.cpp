#include "Engine/Project/SafeOverwrite.h"

#include "Engine/Base/Files.h"
#include "Engine/Base/Notifier.h"
#include "Engine/Base/Xml.h"
#include "Engine/Laps/SideFile.h"
#include "Engine/Store/LogStore.h"
#include "Platform/Paths.h"

#include <wx/filefn.h>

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
