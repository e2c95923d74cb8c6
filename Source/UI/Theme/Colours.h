// The dark and the light colour scheme, and conversions between the forms of a colour.
#pragma once

#include "Engine/Base/Revision.h"
#include "Engine/Base/Rgb.h"

#include <wx/colour.h>

class wxWindow;

/// Changed through `setColourScheme` (DarkMode.h). Windows read it whenever they build or paint; painters that keep
/// a picture compare its revision.
inline eRevised<bool> theDarkModeOn = true;

[[nodiscard]] inline wxColour toColour(eRgb colour)
{
    return {colour.red, colour.green, colour.blue};
}

/// Black for an invalid colour.
[[nodiscard]] eRgb toRgb(const wxColour& colour);

/// Red in bits 0-7, green in 8-15, blue in 16-23.
[[nodiscard]] constexpr eRgb unpackRgb(std::uint32_t packed)
{
    return {static_cast<std::uint8_t>(packed), static_cast<std::uint8_t>(packed >> 8),
            static_cast<std::uint8_t>(packed >> 16)};
}

[[nodiscard]] constexpr std::uint32_t packRgb(eRgb colour)
{
    return static_cast<std::uint32_t>(colour.red | colour.green << 8 | colour.blue << 16);
}

/// A colour in both schemes: `constexpr eSchemeColour kGrid{{60, 60, 60}, {200, 200, 200}};`, then `kGrid()`.
struct eSchemeColour {
    eRgb dark;
    eRgb light;

    [[nodiscard]] eRgb rgb() const { return theDarkModeOn ? dark : light; }
    [[nodiscard]] wxColour operator()() const { return toColour(rgb()); }
};

inline constexpr eSchemeColour kWindowBackground{{25, 25, 25}, {244, 254, 255}};
inline constexpr eSchemeColour kControlBackground{{37, 37, 37}, {255, 254, 244}};
inline constexpr eSchemeColour kToolBarBackground{{45, 45, 48}, {240, 240, 240}};
inline constexpr eSchemeColour kTextColour{{220, 220, 220}, {0, 0, 0}};
inline constexpr eSchemeColour kLabelBackground{{68, 68, 68}, {243, 243, 243}};  ///< of the labels of grids and tables
/// Behind a pane's content, where that leaves room, as around the video pane's buttons.
inline constexpr eSchemeColour kPaneBackground{{64, 64, 64}, {204, 204, 204}};

/// What a trace or a label in a palette colour needs against the light scheme's backgrounds, as a contrast ratio.
inline constexpr double kLeastContrastOnLight = 4.5;

/// The compared lap, where the dark scheme draws it white or fades its channel's colour to white: on the light
/// scheme's backgrounds it is a grey, and fades to that grey.
inline constexpr eSchemeColour kComparedLapTint{{255, 255, 255}, {96, 96, 96}};

/// Tell the two laps of a comparison apart wherever a pane marks them. The light scheme's orange is dark enough to
/// be read on its backgrounds, as text too.
inline constexpr eSchemeColour kBaseLapMark{{235, 0, 0}, {169, 85, 27}};
inline constexpr eSchemeColour kComparedLapMark{{221, 221, 221}, kComparedLapTint.light};

/// Entry `index` of the graph palette (the first for an index out of range), as the scheme draws it: in the light
/// scheme darkened where it would not have `kLeastContrastOnLight` against the light backgrounds.
[[nodiscard]] wxColour graphColour(int index);

/// Entry `index` as the palette holds it, for the palette's own swatches.
[[nodiscard]] wxColour paletteColour(int index);

/// The scheme's drawing colour for a colour that a dark background shows as it is.
[[nodiscard]] eRgb readableInScheme(eRgb colour);

/// A colour for text on `background` with `kLeastContrastOnLight` against it: lighter on a dark background, darker
/// on a light one, of the same hue.
[[nodiscard]] eRgb readableOn(eRgb colour, eRgb background);

/// Fades towards white: 0 keeps the colour, 1 gives white.
[[nodiscard]] wxColour interpolateColour(const wxColour& colour, double fraction);

/// Fades towards `kComparedLapTint`: towards white in the dark scheme, as `interpolateColour`.
[[nodiscard]] wxColour fadeTowardsComparedLap(const wxColour& colour, double fraction);

/// Sets both colours: the toolkit's own text colour may be unreadable on any other background than its own.
void setWindowColours(wxWindow* window, const wxColour& background, const wxColour& text = kTextColour());

/// Colours a dialog and its direct children. Children other than tool bars, buttons, pictures and labels get the
/// control background when `controlBackground` is set, else the window background.
void applyDialogTheme(wxWindow* dialog, bool controlBackground);
