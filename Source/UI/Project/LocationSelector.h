// The dialog that asks for a project's name and for the folder that is to hold the project's own.
#pragma once

#include <wx/dialog.h>

class wxStaticText;
class wxTextCtrl;

class eLocationSelector : public wxDialog {
public:
    /// Proposes the name with a number behind it when the folder holds something of that name.
    eLocationSelector(wxWindow* parent, const wxString& defaultFolder, const wxString& defaultName);

    [[nodiscard]] wxString projectName() const;

    /// The chosen folder joined with the name. It is not created here.
    [[nodiscard]] wxString projectFolder() const;

private:
    void browse();
    void updateSummary();

    /// Why OK is not offered; empty when it is.
    [[nodiscard]] wxString objection() const;

    wxTextCtrl* m_name;
    wxTextCtrl* m_folder;
    wxStaticText* m_summary;
};
