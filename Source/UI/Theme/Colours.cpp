#include "UI/Theme/Colours.h"

#include "Engine/Base/Contrast.h"
#include "Engine/Base/Palette.h"
#include "Engine/Base/Saturate.h"

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/tglbtn.h>
#include <wx/toolbar.h>

namespace {

void makeBorderless(wxButton& button)
{
    button.SetWindowStyleFlag(wxBORDER_NONE);
    // The toolkit looks at that style only when it creates the button.
    gtk_button_set_relief(GTK_BUTTON(button.GetHandle()), GTK_RELIEF_NONE);
}

/// A background colour would paint over the empty box, the ring or the button of these.
bool drawsItsOwnFace(const wxWindow* control)
{
    return dynamic_cast<const wxCheckBox*>(control) || dynamic_cast<const wxRadioButton*>(control) ||
           dynamic_cast<const wxChoice*>(control) || dynamic_cast<const wxToggleButton*>(control);
}

}  // namespace

eRgb toRgb(const wxColour& colour)
{
    return colour.IsOk() ? eRgb{colour.Red(), colour.Green(), colour.Blue()} : eRgb{};
}

eRgb readableInScheme(eRgb colour)
{
    if (theDarkModeOn)
        return colour;
    // Darkening only ever adds contrast, so the colour keeps what it has gained against the first background.
    const eRgb onControls = darkenedToContrast(colour, kControlBackground.light, kLeastContrastOnLight);
    return darkenedToContrast(onControls, kWindowBackground.light, kLeastContrastOnLight);
}

eRgb readableOn(eRgb colour, eRgb background)
{
    // Against mid grey, black and white stand out alike: the lighter side of it is a light background.
    constexpr double kMiddle = 0.18;
    return relativeLuminance(background) < kMiddle ? lightenedToContrast(colour, background, kLeastContrastOnLight)
                                                   : darkenedToContrast(colour, background, kLeastContrastOnLight);
}

wxColour graphColour(int index)
{
    return toColour(readableInScheme(theGraphPalette.colour(index)));
}

wxColour paletteColour(int index)
{
    return toColour(theGraphPalette.colour(index));
}

wxColour interpolateColour(const wxColour& colour, double fraction)
{
    const auto fade = [fraction](int level) { return truncateToInt<std::uint8_t>(level + (255 - level) * fraction); };
    const eRgb rgb = toRgb(colour);
    return {fade(rgb.red), fade(rgb.green), fade(rgb.blue)};
}

wxColour fadeTowardsComparedLap(const wxColour& colour, double fraction)
{
    if (theDarkModeOn)
        return interpolateColour(colour, fraction);
    const eRgb target = kComparedLapTint.light;
    const eRgb rgb = toRgb(colour);
    const auto fade = [fraction](int level, int towards) {
        return truncateToInt<std::uint8_t>(level + (towards - level) * fraction);
    };
    return {fade(rgb.red, target.red), fade(rgb.green, target.green), fade(rgb.blue, target.blue)};
}

void setWindowColours(wxWindow* window, const wxColour& background, const wxColour& text)
{
    window->SetBackgroundColour(background);
    window->SetForegroundColour(text);
}

void applyDialogTheme(wxWindow* dialog, bool controlBackground)
{
    dialog->SetBackgroundColour(kWindowBackground());
    for (wxWindow* child : dialog->GetChildren()) {
        if (dynamic_cast<wxToolBar*>(child)) {
            setWindowColours(child, kToolBarBackground());
        } else if (auto* button = dynamic_cast<wxButton*>(child)) {
            setWindowColours(button, kControlBackground());
            makeBorderless(*button);
        } else if (dynamic_cast<wxStaticBitmap*>(child)) {
            child->SetBackgroundColour(kControlBackground());
        } else if (drawsItsOwnFace(child)) {
            child->SetForegroundColour(kTextColour());
        } else {
            const bool isControl = controlBackground && !dynamic_cast<wxStaticText*>(child);
            setWindowColours(child, isControl ? kControlBackground() : kWindowBackground());
        }
        // A choice measured its items in its former look, lower than it now draws them.
        if (auto* choice = dynamic_cast<wxChoice*>(child); choice && !choice->IsEmpty()) {
            const int selection = choice->GetSelection();
            choice->Set(choice->GetStrings());
            choice->SetSelection(selection);
            choice->InvalidateBestSize();
        }
    }
}
