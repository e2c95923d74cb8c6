#include "UI/Theme/NativeWindow.h"

#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

// X11's macros must not reach the toolkit's headers.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

void useX11Backend()
{
    XInitThreads();
    wxSetEnv("GDK_BACKEND", "x11");
    // GTK's overlay scroll bars show only while the pointer moves over them, so a pane too small for its table
    // would give no sign that there is more: classic scroll bars stay in sight.
    wxSetEnv("GTK_OVERLAY_SCROLLING", "0");
}

std::uint32_t nativeWindowId(wxWindow& window)
{
    gtk_widget_realize(window.GetConnectWidget());
    GdkWindow* area = window.GTKGetDrawingWindow();
    if (!area || !GDK_IS_X11_WINDOW(area) || !gdk_window_ensure_native(area))
        return 0;

    // The other library has a connection of its own, on which the window must exist already.
    gdk_display_sync(gdk_window_get_display(area));
    return static_cast<std::uint32_t>(gdk_x11_window_get_xid(area));
}

void refuseKeyboardFocus(wxTopLevelWindow& window)
{
    gtk_window_set_accept_focus(GTK_WINDOW(window.GetHandle()), false);
}

bool isMapped(wxWindow& window)
{
    return gtk_widget_get_mapped(window.GetHandle());
}
