// A dialog that shows a block of collected error text.
#pragma once

#include <wx/dialog.h>

class wxTextCtrl;

class eErrorWindow : public wxDialog {
public:
    /// `size` is for 96 dpi.
    eErrorWindow(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
                 long style = wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);

    void setText(const wxString& text);
    void appendText(const wxString& text);

private:
    wxTextCtrl* m_text;
};
