// The user's favourite panes, which config.xml remembers.
#pragma once

#include <map>
#include <vector>

#include <wx/string.h>

/// What it takes to make a pane again.
struct eFavouritePane {
    wxString type;
    std::map<wxString, wxString> settings;

    bool operator==(const eFavouritePane&) const = default;
};

inline std::vector<eFavouritePane> theFavouritePanes;
