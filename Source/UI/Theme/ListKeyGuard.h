// Keys for a list that has no room for a single row.
#pragma once

#include <wx/eventfilter.h>

/// While it lives, a key typed into a list control that cannot show one whole row is dropped: the toolkit's list
/// pages by the rows it shows, and has none to page by when a pane is squeezed to a sliver or a window is made tiny.
/// Elsewhere the keys reach the list as before.
class eListKeyGuard : public wxEventFilter {
public:
    eListKeyGuard();
    ~eListKeyGuard() override;
    eListKeyGuard(const eListKeyGuard&) = delete;
    eListKeyGuard& operator=(const eListKeyGuard&) = delete;

    int FilterEvent(wxEvent& event) override;
};
