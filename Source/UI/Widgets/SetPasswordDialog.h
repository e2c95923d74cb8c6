// Asks for a new password: twice and masked, or once in plain text. It keeps nothing.
//
// Kept, tested, for the device settings windows to come: no window of the program opens it yet.
#pragma once

#include <wx/dialog.h>

class wxCheckBox;
class wxStaticText;
class wxTextCtrl;

class eSetPasswordDialog : public wxDialog {
public:
    /// The first entry starts empty, or with `firstChar` unless that is 0, or with the current password.
    eSetPasswordDialog(wxWindow* parent, const wxString& current, bool startEmpty, wxChar firstChar);

    [[nodiscard]] wxString getPassword() const;

    /// Tells the user when the two masked entries differ.
    bool isConfirmed();

private:
    void layOut();
    void onShowPassword();

    wxTextCtrl* m_masked;
    wxTextCtrl* m_plain;
    wxStaticText* m_confirmLabel;
    wxTextCtrl* m_confirmation;
    wxCheckBox* m_showPassword;
};
