// One column of the tree list control.
#pragma once

#include <wx/defs.h>
#include <wx/string.h>

struct wxTreeListColumnInfo2 {
    static constexpr int kDefaultWidth = 100;

    wxString text;
    int width = kDefaultWidth;
    int alignment = wxALIGN_LEFT;  ///< or wxALIGN_RIGHT or wxALIGN_CENTER
    int image = -1;                ///< in the control's normal image list
    int selectedImage = -1;        ///< kept for the caller; never drawn
    bool shown = true;
    bool editable = false;
};
