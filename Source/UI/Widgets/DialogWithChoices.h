// Dialogs that ask for one of a few alternatives. They end with wxID_OK or wxID_CANCEL.
#pragma once

#include <vector>

#include <wx/dialog.h>

class wxButton;
class wxRadioButton;

struct eDialogChoice {
    wxString label;
    wxString okLabel;  ///< of the OK button while this is selected; empty for the dialog's default
    bool enabled = true;
    bool shown = true;
};

/// Any number of alternatives, under a bold heading and a prompt that may be empty.
class eDialogWithChoices3 : public wxDialog {
public:
    /// Empty button labels are the toolkit's own. The size is for 96 dpi.
    eDialogWithChoices3(wxWindow* parent, const wxString& title, const wxString& heading, const wxString& prompt,
                        std::vector<eDialogChoice> choices, int selection, const wxString& defaultOkLabel = {},
                        const wxString& cancelLabel = {}, const wxSize& size = wxDefaultSize,
                        long style = wxDEFAULT_DIALOG_STYLE);

    /// 0 when nothing is selected.
    [[nodiscard]] int getSelection() const;
    void disableCancel();

private:
    [[nodiscard]] wxSizer* createHeader(const wxString& heading, const wxString& prompt);
    [[nodiscard]] wxSizer* createRadios(int selection);
    void showOkLabel(int selection);

    std::vector<eDialogChoice> m_choices;
    wxString m_defaultOkLabel;
    std::vector<wxRadioButton*> m_radios;
};

/// Two alternatives under a prompt.
class eDialogWithChoices : public wxDialog {
public:
    eDialogWithChoices(wxWindow* parent, wxWindowID id, const wxString& title, const wxString& prompt,
                       const wxString& firstLabel, const wxString& secondLabel, const wxString& okLabel,
                       const wxString& cancelLabel, bool firstEnabled, bool firstSelected,
                       const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxDEFAULT_DIALOG_STYLE);

    [[nodiscard]] bool isFirstSelected() const;

private:
    wxRadioButton* m_firstRadio;
};
