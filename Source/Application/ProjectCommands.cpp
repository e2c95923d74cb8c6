#include "Application/Commands.h"
#include "Application/ZorFrame.h"
#include "Engine/Base/Notifier.h"
#include "Engine/Project/ProjectManager.h"
#include "UI/Project/LocationSelector.h"
#include "UI/Project/ProjectSelector.h"

namespace {

void onNewOpenProject(ZorFrame& frame)
{
    if (theProjectManager.saveBeforeLeaving())
        eProjectSelector(&frame).ShowModal();
}

/// The folder that holds the open project's own.
wxString projectsFolder()
{
    return theProjectManager.isOpen() ? wxPathOnly(theProjectManager.folder()) : defaultProjectsFolder();
}

void onSaveProjectAs(ZorFrame& frame)
{
    eLocationSelector location(&frame, projectsFolder(),
                               theProjectManager.isOpen() ? theProjectManager.name() + " copy"
                                                          : wxString("New Project"));
    if (location.ShowModal() == wxID_OK)
        theProjectManager.saveProjectAs(location.projectFolder(), location.projectName());
}

/// No project is open when the one named at the start could not be loaded. The work done since needs a place.
void onSaveProject(ZorFrame& frame)
{
    if (theProjectManager.isOpen())
        theProjectManager.saveProject();
    else
        onSaveProjectAs(frame);
}

void onPackProject(ZorFrame& frame)
{
    if (!theProjectManager.isOpen()) {
        showError("Save the project before packing it.");
        return;
    }
    eLocationSelector location(&frame, projectsFolder(), theProjectManager.name());
    if (location.ShowModal() == wxID_OK && theProjectManager.packProject(location.projectFolder()))
        showMessageBox("Project packed successfully.");
}

void onImportProject(ZorFrame& frame)
{
    importProjectArchive(&frame);
}

void onRestoreProject(ZorFrame&)
{
    if (showMessageBox("Restoring project will revert all changes related to it.",
                       wxOK | wxCANCEL | wxCANCEL_DEFAULT | wxICON_EXCLAMATION) == wxOK)
        theProjectManager.restoreProject();
}

}  // namespace

std::vector<eCommand> projectCommands()
{
    return {
        {kCommandNewOpenProject, onNewOpenProject, "&New/open project", eKEY_GLOBAL_OPEN_PROJECT},
        {kCommandSaveProject, onSaveProject, "&Save project", eKEY_GLOBAL_SAVE_PROJECT, "save"},
        {kCommandSaveProjectAs, onSaveProjectAs, "Save project &as", eKEY_GLOBAL_SAVE_PROJECT_AS, "save"},
        {kCommandPackProject, onPackProject, "&Pack project", eKEY_GLOBAL_PACK_PROJECT},
        {kCommandImportProject, onImportProject, "&Import project", eKEY_GLOBAL_IMPORT_PROJECT},
        {.id = kCommandRestoreProject,
         .run = onRestoreProject,
         .toolTip = "Restore project",
         .toolIcon = "restoreProject"},
        {.id = kCommandStoreProject, .run = onSaveProject, .toolTip = "Store project", .toolIcon = "storeProject"},
    };
}
