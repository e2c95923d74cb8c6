#include "UI/Widgets/DialogButtons.h"

#include <wx/button.h>
#include <wx/sizer.h>

wxSizer* createOkCancelButtons(wxWindow* dialog, const wxString& okLabel, const wxString& cancelLabel)
{
    auto* sizer = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(dialog, wxID_OK, okLabel);
    sizer->AddButton(ok);
    sizer->AddButton(new wxButton(dialog, wxID_CANCEL, cancelLabel));
    sizer->Realize();
    ok->SetDefault();
    return sizer;
}
