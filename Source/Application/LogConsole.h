// A text control that collects what the toolkit logs.
#pragma once

#include <wx/textctrl.h>

/// It is the toolkit's log target while it lives. The trace gets the lines too, and alone afterwards.
class eLogConsole : public wxTextCtrl {
public:
    explicit eLogConsole(wxWindow* parent);
    ~eLogConsole() override;
};
