#include "UI/Theme/DarkMode.h"

#include "Engine/Base/Saturate.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/Scale.h"

#include <cstdlib>
#include <string>

#include <gtk/gtk.h>
#include <wx/window.h>

namespace {

// A colour set on a control holds in all its states, so the disabled and the hovered look are put back here.
constexpr const char* kStyleSheet = R"(
    label:disabled, button:disabled, entry:disabled, spinbutton:disabled { color: rgb(128, 128, 128); }
    button.flat:hover { background-image: image(rgba(128, 128, 128, 0.25)); }
    button.flat:active, button.flat:checked { background-image: image(rgba(0, 122, 204, 0.4)); }

    /* The theme writes a table's column headings faded, too faint to read on a light background. */
    treeview header button, treeview header button label { color: @theme_text_color; }

    /* A tool bar's colour is set on the box around it. */
    toolbar { background: transparent; }

    .compact spinbutton, .compact spinbutton entry, .compact button {
        min-height: 0; padding-top: 0; padding-bottom: 0; border-radius: 0;
    }
    .compact button.text-button { min-width: 0; padding: 0; }

    /* The class is on the box around the tool bar. */
    .slim-tools toolbar { padding: 0; }
    .slim-tools toolbar button { min-width: 0; min-height: 0; padding: 3px; }
)";

// The menu bar in the colours of the tool bar below it. The light scheme's disabled items are a green that can be
// read on its light bar.
constexpr const char* kDarkMenuBar = R"(
    menubar { background: rgb(45, 45, 48); box-shadow: none; }
    menubar > menuitem { color: rgb(220, 220, 220); }
    menubar > menuitem:hover { background: rgb(36, 64, 89); box-shadow: none; }
    menubar > menuitem:disabled > label { color: rgb(64, 255, 64); }
)";
constexpr const char* kLightMenuBar = R"(
    menubar { background: rgb(240, 240, 240); box-shadow: none; }
    menubar > menuitem { color: rgb(0, 0, 0); }
    menubar > menuitem:hover { background: rgb(190, 224, 255); box-shadow: none; }
    menubar > menuitem:disabled > label { color: rgb(0, 110, 0); }
)";

GtkCssProvider* theMenuBarStyle = nullptr;

void addStyleSheet(GtkCssProvider* provider, const char* sheet)
{
    gtk_css_provider_load_from_data(provider, sheet, -1, nullptr);
    // The toolkit gives a window's own colours the application's priority.
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(provider),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
}

void installStyleSheet()
{
    GtkCssProvider* provider = gtk_css_provider_new();
    addStyleSheet(provider, kStyleSheet);
    g_object_unref(provider);
}

void useMenuBarStyle(bool dark)
{
    if (theMenuBarStyle) {
        gtk_style_context_remove_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(theMenuBarStyle));
        g_object_unref(theMenuBarStyle);
    }
    theMenuBarStyle = gtk_css_provider_new();
    addStyleSheet(theMenuBarStyle, dark ? kDarkMenuBar : kLightMenuBar);
}

/// A theme that GTK_THEME names overrides the settings, the dark preference included: it is then asked for by that
/// variable, as "name:dark".
struct eDesktopTheme {
    std::string forcedName;  ///< without a variant; empty when the settings choose
};

eDesktopTheme theDesktopTheme;

void readDesktopTheme()
{
    const char* forced = std::getenv("GTK_THEME");
    std::string name = forced ? forced : "";
    theDesktopTheme.forcedName = name.substr(0, name.find(':'));
}

void useToolkitTheme(GtkSettings* settings, const std::string& forcedName, bool dark)
{
    if (!forcedName.empty())
        setenv("GTK_THEME", (dark ? forcedName + ":dark" : forcedName).c_str(), 1);
    g_object_set(settings, "gtk-application-prefer-dark-theme", dark ? TRUE : FALSE, nullptr);
    // The toolkit reads the theme again, and forgets the colours it had taken from the old one.
    g_object_notify(G_OBJECT(settings), "gtk-theme-name");
}

/// The desktop's theme in the scheme's variant; where the desktop's theme has none (a high-contrast theme has no
/// dark variant, a dark theme no light one), the toolkit's own theme in that variant, so that the controls that the
/// toolkit draws take the scheme of the program's own drawing.
void applyToolkitScheme(bool dark)
{
    GtkSettings* settings = gtk_settings_get_default();
    if (!settings)
        return;
    useToolkitTheme(settings, theDesktopTheme.forcedName, dark);
    if (wxSystemSettings::GetAppearance().IsDark() != dark) {
        const bool forced = !theDesktopTheme.forcedName.empty();
        if (!forced)
            g_object_set(settings, "gtk-theme-name", "Adwaita", nullptr);
        useToolkitTheme(settings, forced ? "Adwaita" : "", dark);
    }
    useMenuBarStyle(dark);
}

}  // namespace

void EnableWindowsDarkMode()
{
    theWindowsDarkModeRequested = true;
    GtkSettings* settings = gtk_settings_get_default();
    if (!settings || theWindowsDarkModeEnabled)
        return;

    readDesktopTheme();
    const bool highContrast = IsHighContrastOn();
    installStyleSheet();
    applyToolkitScheme(true);
    theWindowsDarkModeEnabled = true;
    theWindowsDarkModeActive = wxSystemSettings::GetAppearance().IsDark() && !highContrast;
}

void makeControlsCompact(wxWindow* window)
{
    gtk_style_context_add_class(gtk_widget_get_style_context(window->GetHandle()), "compact");
}

void makeToolsSlim(wxWindow* toolBar)
{
    gtk_style_context_add_class(gtk_widget_get_style_context(toolBar->GetHandle()), "slim-tools");
}

bool IsHighContrastOn()
{
    if (const char* forced = std::getenv("GTK_THEME"); forced && *forced)
        return g_str_has_prefix(forced, "HighContrast");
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
    const bool changed = dark != theDarkModeOn;
    theDarkModeOn = dark;
    theSystemColorRemapper = dark ? &theDarkModeColorRemapper : nullptr;
    if (theWindowsDarkModeEnabled && changed)
        applyToolkitScheme(dark);
}

void initThemeMetrics()
{
    theTabHeight = truncateToInt(18 * theUiScaleY + 2);
}
