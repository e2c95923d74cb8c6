// The dialog that opens a recent project, finds or imports one, or makes a new one.
#pragma once

#include "Engine/Base/ProjectType.h"

#include <wx/dialog.h>

class wxTreeListCtrl2;

/// Ends with wxID_OK once it has opened a project. After a failure it stays open.
class eProjectSelector : public wxDialog {
public:
    static constexpr int kBrowseId = wxID_HIGHEST + 1;
    static constexpr int kImportId = wxID_HIGHEST + 2;

    explicit eProjectSelector(wxWindow* parent);

private:
    [[nodiscard]] wxSizer* makeOpenButtons();
    void fillRecentList();

    void openSelected();
    void browse();
    void createProject(eProjectType type);
    void finishIf(bool opened);

    wxTreeListCtrl2* m_recent = nullptr;
};

/// Asks for an archive and a place, and imports it. True once the imported project is open.
bool importProjectArchive(wxWindow* parent);
