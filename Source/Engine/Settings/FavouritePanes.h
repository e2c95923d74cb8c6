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

/// The most that config.xml may hold. The menus that offer them take time in the square of their items: 127,000 of a
/// file of 4 MB took 79 s to start the program, and half a gigabyte.
inline constexpr std::size_t kMaxFavouritePanes = 1000;

inline std::vector<eFavouritePane> theFavouritePanes;
