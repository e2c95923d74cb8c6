#include "UI/Graph/LogUserWindow.h"

#include "Engine/Base/DateStamp.h"
#include "Engine/Base/Files.h"
#include "Engine/Base/Notifier.h"
#include "Engine/Formats/PacketLogFile.h"
#include "Engine/Store/LogStore.h"
#include "UI/Graph/GraphExports.h"

eLogUserWindow::eLogUserWindow(wxWindow* parent, const wxString& title, const wxString& iconName)
    : eLogUserWindow(parent)
{
    createCaption(title, iconName);
}

eLogUserWindow::eLogUserWindow(wxWindow* parent) : eContainerPane(parent)
{
    Bind(
        wxEVT_MENU, [this](wxCommandEvent&) { onSaveDataLog(); }, kCommandSaveDataLog);
}

void eLogUserWindow::onSaveDataLog()
{
    if (theLogStore.fileCount() > 1) {
        showMessageBox("Not able to save multiple files.");
        return;
    }
    const wxString path =
        askExportPath(*this, "Save data log", dateTimeStamp(), "Data log files (*.tracemilllog)|*.tracemilllog");
    if (path.empty())
        return;
    wxString why;
    if (const wxString refusal = thePacketLogFile.refusalToSave(path); !refusal.empty())
        showError(refusal);
    else if (!thePacketLogFile.save(path, &why))
        why.empty() ? showSaveError(path) : showError(why);
}
