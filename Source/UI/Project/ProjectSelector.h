// The dialog that opens a recent project, finds or imports one, or makes a new one.
#pragma once

#include "Engine/Base/ProjectType.h"

#include <wx/dialog.h>

class wxTreeListCtrl2;

/// Ends with wxID_OK once it has opened a project. After a failure it stays open.
class eProjectSelector : public wxDialog {
public:
    explicit eProjectSelector(wxWindow* parent);

private:
    [[nodiscard]] wxSizer* makeRecentSection();
    void fillRecentList();

    /// The position in `theRecentProjects`, or -1.
    [[nodiscard]] int selectedEntry() const;

    void openSelected();
    void browse();
    void createProject(eProjectType type);
    void finishIf(bool opened);

    wxTreeListCtrl2* m_recent = nullptr;
};

/// Asks for an archive and a place, and imports it. True once the imported project is open.
bool importProjectArchive(wxWindow* parent);
