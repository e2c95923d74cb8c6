// The row of OK and Cancel, in the desktop's order.
#pragma once

#include <wx/string.h>

class wxSizer;
class wxWindow;

/// OK is the default button. Empty labels are the toolkit's own.
[[nodiscard]] wxSizer* createOkCancelButtons(wxWindow* dialog, const wxString& okLabel = {},
                                             const wxString& cancelLabel = {});
