// The dark look of everything that the desktop's toolkit draws itself: frames, menus, scroll bars, controls.
#pragma once

#include <wx/colour.h>
#include <wx/settings.h>

inline bool theWindowsDarkModeRequested = false;
inline bool theWindowsDarkModeEnabled = false;  ///< the toolkit has taken the request
inline bool theWindowsDarkModeActive = false;   ///< and its theme does look dark

/// Asks for the dark variant of the desktop's theme and paints menu bars dark, for the rest of the run. Called
/// before the first window exists.
void EnableWindowsDarkMode();

/// Lets the buttons and spin controls inside the window be as low as a line of text, as in the cell of a grid.
void makeControlsCompact(wxWindow* window);

/// Tool buttons with little room around their icons, so that a narrow pane shows more of them.
void makeToolsSlim(wxWindow* toolBar);

[[nodiscard]] bool IsHighContrastOn();

/// Gets a say in every colour that `systemColour` hands out.
class wxSystemColorRemapper {
public:
    virtual ~wxSystemColorRemapper() = default;
    [[nodiscard]] virtual wxColour remapColour(const wxColour& colour, wxSystemColour index) const = 0;
};

/// The dark theme's own colours suit the dark scheme as they are.
class eDarkModeColorRemapper : public wxSystemColorRemapper {
public:
    [[nodiscard]] wxColour remapColour(const wxColour& colour, wxSystemColour) const override { return colour; }
};

inline const eDarkModeColorRemapper theDarkModeColorRemapper{};
inline const wxSystemColorRemapper* theSystemColorRemapper = nullptr;

/// Use this in place of `wxSystemSettings::GetColour`.
[[nodiscard]] wxColour systemColour(wxSystemColour index);

/// Sets `theDarkModeOn` and installs or removes the remapper. The caller has the windows apply the scheme.
void setColourScheme(bool dark);

/// The height of a tab in the tab rows.
inline int theTabHeight = 20;

/// Derives `theTabHeight` from the UI scale.
void initThemeMetrics();
