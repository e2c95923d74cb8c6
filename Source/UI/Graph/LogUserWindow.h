// The base of the panes that offer "Save data log": the graph log and the scatter plot.
#pragma once

#include "UI/Panes/ContainerPane.h"

inline constexpr int kCommandSaveDataLog = 8226;

class eLogUserWindow : public eContainerPane {
public:
    eLogUserWindow(wxWindow* parent, const wxString& title, const wxString& iconName);

    /// Without a caption.
    explicit eLogUserWindow(wxWindow* parent);

    /// Also runs for a menu item with the id `kCommandSaveDataLog`.
    void onSaveDataLog();
};
