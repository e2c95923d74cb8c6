#include "Application/DesktopFiles.h"

#include "Engine/Base/Files.h"
#include "Engine/Project/ProjectFile.h"
#include "Platform/Paths.h"
#include "UI/Files/FileDialogs.h"
#include "UI/Panes/ChildrenManager.h"

#include <wx/log.h>

namespace {

eFileRequest layoutRequest(const wxString& title)
{
    return {.title = title,
            .folder = userPath(),
            .wildcard = "Layout files (*.tmlayout)|*.tmlayout",
            .changeWorkingFolder = true};
}

void saveLayoutOrReport(const wxString& path)
{
    if (!theChildrenManager.saveLayout(path))
        showSaveError(path);
}

}  // namespace

void loadDesktops()
{
    wxLogStatus("Load desktops");
    const wxString path = theChildrenManager.layoutPath;
    if (!path.empty() && theChildrenManager.loadLayout(path, true))
        return;
    const std::vector<wxString> defaults = defaultLayoutPaths(theDesktopType);
    for (const wxString& fallback : defaults) {
        if (theChildrenManager.loadLayout(fallback, fallback == defaults.back()))
            return;
    }
}

void importDesktopsTemplate()
{
    if (const wxString path = askOpenPath(layoutRequest("Open desktops layout")); !path.empty())
        theChildrenManager.loadLayout(path, true);
}

void exportDesktopsTemplate()
{
    if (const wxString path = askSavePath(layoutRequest("Save desktops layout")); !path.empty())
        saveLayoutOrReport(path);
}
