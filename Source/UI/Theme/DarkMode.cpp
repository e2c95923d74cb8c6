#include "UI/Theme/DarkMode.h"

#include "Engine/Base/Saturate.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/Scale.h"

#include <gtk/gtk.h>
#include <wx/window.h>

namespace {

// A colour set on a control holds in all its states, so the disabled and the hovered look are put back here.
constexpr const char* kStyleSheet = R"(
    label:disabled, button:disabled, entry:disabled, spinbutton:disabled { color: rgb(128, 128, 128); }
    button.flat:hover { background-image: image(rgba(128, 128, 128, 0.25)); }
    button.flat:active, button.flat:checked { background-image: image(rgba(0, 122, 204, 0.4)); }

    /* A tool bar's colour is set on the box around it. */
    toolbar { background: transparent; }

    .compact spinbutton, .compact spinbutton entry, .compact button {
        min-height: 0; padding-top: 0; padding-bottom: 0; border-radius: 0;
    }
    .compact button.text-button { min-width: 0; padding: 0; }

    menubar { background: rgb(45, 45, 48); box-shadow: none; }
    menubar > menuitem { color: rgb(220, 220, 220); }
    menubar > menuitem:hover { background: rgb(36, 64, 89); box-shadow: none; }
    menubar > menuitem:disabled > label { color: rgb(64, 255, 64); }
)";

void installStyleSheet()
{
    GtkCssProvider* provider = gtk_css_provider_new();
    gtk_css_provider_load_from_data(provider, kStyleSheet, -1, nullptr);
    // The toolkit gives a window's own colours the application's priority.
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
    g_object_unref(provider);
}

}  // namespace

void EnableWindowsDarkMode()
{
    theWindowsDarkModeRequested = true;
    GtkSettings* settings = gtk_settings_get_default();
    if (!settings || theWindowsDarkModeEnabled)
        return;

    g_object_set(settings, "gtk-application-prefer-dark-theme", TRUE, nullptr);
    installStyleSheet();
    theWindowsDarkModeEnabled = true;
    theWindowsDarkModeActive = wxSystemSettings::GetAppearance().IsDark() && !IsHighContrastOn();
}

void makeControlsCompact(wxWindow* window)
{
    gtk_style_context_add_class(gtk_widget_get_style_context(window->GetHandle()), "compact");
}

bool IsHighContrastOn()
{
    gchar* theme = nullptr;
    if (GtkSettings* settings = gtk_settings_get_default())
        g_object_get(settings, "gtk-theme-name", &theme, nullptr);
    const bool highContrast = theme && g_str_has_prefix(theme, "HighContrast");
    g_free(theme);
    return highContrast;
}

wxColour systemColour(wxSystemColour index)
{
    const wxColour colour = wxSystemSettings::GetColour(index);
    return theSystemColorRemapper ? theSystemColorRemapper->remapColour(colour, index) : colour;
}

void setColourScheme(bool dark)
{
    theDarkModeOn = dark;
    theSystemColorRemapper = dark ? &theDarkModeColorRemapper : nullptr;
}

void initThemeMetrics()
{
    theTabHeight = truncateToInt(18 * theUiScaleY + 2);
}
