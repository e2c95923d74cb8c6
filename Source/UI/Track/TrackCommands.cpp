#include "UI/Track/TrackCommands.h"

#include "Engine/Base/Broadcast.h"
#include "Engine/Base/Notifier.h"
#include "Engine/Base/Options.h"
#include "Engine/Laps/LapTable.h"
#include "Engine/Laps/ReferenceTrack.h"
#include "Platform/Paths.h"
#include "UI/Files/FileDialogs.h"
#include "UI/Track/TrackEditorDlg.h"

namespace {

eFileRequest trackFileRequest(wxWindow* parent, const wxString& title, const wxString& name = {})
{
    return {.parent = parent,
            .title = title,
            .folder = userPath("TRACKS"),
            .name = name,
            .wildcard = formatText("Reference track file (*.%s)|*.%s", kTrackFileExtension, kTrackFileExtension)};
}

void timeLapsAnew()
{
    theLapTable.rebuildSectionTimes();
    refreshProjectView();
}

void rememberTrackFile(const wxString& path)
{
    theOptions.referenceTrackName = path;
    theOptions.save();
}

/// Tells the user when there is none.
bool requireTrack()
{
    if (theReferenceTrack.isEmpty())
        showMessageBox("Please use reference track wizard first!", wxOK | wxICON_EXCLAMATION);
    return !theReferenceTrack.isEmpty();
}

}  // namespace

void openReferenceTrack(wxWindow* parent)
{
    const wxString path = askOpenPath(trackFileRequest(parent, "Open data log"));
    if (path.empty() || !theReferenceTrack.load(path))
        return;
    timeLapsAnew();
    rememberTrackFile(path);
}

void saveReferenceTrack(wxWindow* parent)
{
    if (!requireTrack())
        return;
    const eFileRequest request = trackFileRequest(parent, "Save reference track", "nonameTrack");
    ensureFolder(request.folder);
    if (const wxString path = askSavePath(request); !path.empty() && theReferenceTrack.save(path))
        rememberTrackFile(path);
}

void clearReferenceTrack()
{
    if (showMessageBox("Do you want to clear the track?", wxYES_NO | wxICON_QUESTION) != wxYES)
        return;
    theReferenceTrack.clear();
    timeLapsAnew();
    rememberTrackFile({});
}

void editReferenceTrack(wxWindow* parent)
{
    if (requireTrack())
        eTrackEditorDlg(parent).ShowModal();
}
