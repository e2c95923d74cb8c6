#include "UI/Theme/DialogLayout.h"

#include "Engine/Base/Text.h"
#include "Engine/Base/Trace.h"
#include "UI/Theme/Scale.h"
#include "UI/Theme/WindowTools.h"

#include <gtk/gtk.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/window.h>
#include <wx/wupdlock.h>

namespace {

constexpr int kWorkAreaMargin = 6;

std::optional<wxRect> theWorkAreaOverride;

/// Dialogs are designed with side borders of this width together.
constexpr int kDesignBorderWidth = 16;

/// Empty when the desktop does not tell.
wxRect queryWorkArea()
{
    if (wxDisplay::GetCount() == 0)
        return {};
    return mainWindow() ? wxDisplay(mainWindow()).GetClientArea() : wxDisplay().GetClientArea();
}

int frameMetric(wxSystemMetric metric)
{
    return mainWindow() ? std::max(0, wxSystemSettings::GetMetric(metric, mainWindow())) : 0;
}

void scaleWindowMinSize(wxWindow& window)
{
    wxSize size = scaledSize(window.GetMinSize());
    window.SetMaxSize(wxDefaultSize);
    const wxSize best = window.GetBestSize();
    if (size.x != wxDefaultCoord)
        size.x = std::max(size.x, best.x);
    if (size.y != wxDefaultCoord)
        size.y = std::max(size.y, best.y);
    window.SetMinSize(size);
    window.SetMaxSize(size);
}

/// Sets the size even where an earlier layout has left a larger minimum.
void resize(wxWindow& window, const wxSize& size)
{
    wxSize minimum = window.GetMinSize();
    minimum.DecTo(size);
    window.SetMinSize(minimum);
    // Until a first window of its kind has been shown, the size of the frame is unknown and must come on top.
    window.SetClientSize(window.WindowToClientSize(size));
    window.Layout();
}

/// Where a window of that size lies nearest to `place` within the area, as far as it fits.
wxPoint placeWithin(const wxRect& place, const wxSize& size, const wxRect& area)
{
    return {std::clamp(place.x, area.x, std::max(area.x, area.GetRight() + 1 - size.x)),
            std::clamp(place.y, area.y, std::max(area.y, area.GetBottom() + 1 - size.y))};
}

constexpr const char* kFramedSizeKey = "tracemill-framed-size";

/// After each move or resize of the window: where it has been resized since the last time, by the program, the toolkit
/// or the desktop, which may have framed it larger than the program expected, and now reaches beyond the work area,
/// it is made smaller and moved inside. A window that the user moves stays where the user puts it.
gboolean moveIntoWorkArea(GtkWidget* widget, GdkEventConfigure* /*event*/, gpointer /*data*/)
{
    GdkWindow* native = gtk_widget_get_window(widget);
    if (!native)
        return FALSE;
    // The frame with its title bar and borders, and within it the window's own size.
    GdkRectangle frame;
    gdk_window_get_frame_extents(native, &frame);
    const wxRect outer(frame.x, frame.y, frame.width, frame.height);
    const gsize framed = static_cast<gsize>(frame.width) << 16 | static_cast<gsize>(frame.height);
    if (GPOINTER_TO_SIZE(g_object_get_data(G_OBJECT(widget), kFramedSizeKey)) == framed)
        return FALSE;
    g_object_set_data(G_OBJECT(widget), kFramedSizeKey, GSIZE_TO_POINTER(framed));
    const wxRect area = workArea();
    if (area.Contains(outer))
        return FALSE;
    wxSize fitting = outer.GetSize();
    if (fitting.x > area.width || fitting.y > area.height) {
        fitting.DecTo(area.GetSize() - wxSize(kWorkAreaMargin, kWorkAreaMargin));
        // The frame's extents are the display's of now, and so must be the window's own size that the borders are
        // told from: the toolkit's is of the event at hand, which may be a move that came before a resize. The
        // toolkit's size leaves out what it draws around the window itself.
        int width = 0;
        int height = 0;
        gtk_window_get_size(GTK_WINDOW(widget), &width, &height);
        int shownWidth = 0;
        int shownHeight = 0;
        gdk_window_get_geometry(native, nullptr, nullptr, &shownWidth, &shownHeight);
        width += shownWidth - gdk_window_get_width(native);
        height += shownHeight - gdk_window_get_height(native);
        gtk_window_resize(GTK_WINDOW(widget), std::max(1, width - (outer.width - fitting.x)),
                          std::max(1, height - (outer.height - fitting.y)));
    }
    const wxPoint inside = placeWithin(outer, fitting, area);
    if (inside != outer.GetPosition())
        gtk_window_move(GTK_WINDOW(widget), inside.x, inside.y);
    return FALSE;
}

}  // namespace

wxRect workArea()
{
    const wxRect area = theWorkAreaOverride.value_or(queryWorkArea());
    return area.IsEmpty() ? wxRect(0, 0, 1366, 724) : area;
}

void overrideWorkArea(std::optional<wxRect> area)
{
    theWorkAreaOverride = area;
}

void traceWorkArea()
{
    const wxRect area = queryWorkArea();
    if (area.IsEmpty())
        debugTrace("workarea: FAILED to get SystemParametersInfo\n");
    else
        debugTrace("workarea: %i x %i (%i..%i x %i..%i)\n", area.width, area.height, area.x, area.x + area.width,
                   area.y, area.y + area.height);
}

wxSize clampToWorkArea(const wxSize& size)
{
    wxSize clamped = size;
    clamped.DecTo(workArea().GetSize() - wxSize(kWorkAreaMargin, kWorkAreaMargin));
    return clamped;
}

void setSizeAndCentre(wxWindow* window, const wxSize& size)
{
    resize(*window, clampToWorkArea(size));
    centreInWorkArea(window);
}

void centreInWorkArea(wxWindow* window, bool onParent)
{
    const wxWindow* parent = window->GetParent();
    const wxRect area = workArea();
    if (onParent && parent && parent->IsShownOnScreen()) {
        window->CentreOnParent();
    } else {
        const wxSize size = window->GetSize();
        window->Move(area.x + (area.width - size.x) / 2, area.y + (area.height - size.y) / 2);
    }
    keepWithinWorkArea(*window);
    const wxRect place = window->GetRect();
    if (const wxPoint inside = placeWithin(place, place.GetSize(), area); inside != place.GetPosition())
        window->Move(inside);
}

void keepWithinWorkArea(wxWindow& window)
{
    GtkWidget* widget = window.GetHandle();
    if (!window.IsTopLevel() || !widget ||
        g_signal_handler_find(widget, G_SIGNAL_MATCH_FUNC, 0, 0, nullptr, reinterpret_cast<gpointer>(moveIntoWorkArea),
                              nullptr) != 0)
        return;
    g_signal_connect(widget, "configure-event", G_CALLBACK(moveIntoWorkArea), nullptr);
}

void rescaleDialog(wxWindow* dialog)
{
    const int width = scaledY(std::max(0, dialog->GetSize().x - kDesignBorderWidth));
    scaleSizerMinSizes(dialog->GetSizer());
    fitDialogToContent(dialog, true, width);
}

void scaleSizerMinSizes(wxSizer* sizer)
{
    for (wxSizerItem* item : sizer->GetChildren()) {
        if (item->IsWindow())
            scaleWindowMinSize(*item->GetWindow());
        else if (item->IsSizer())
            scaleSizerMinSizes(item->GetSizer());
    }
}

void fitDialogToContent(wxWindow* window, bool centre, int width)
{
    const wxWindowUpdateLocker frozen(window);
    wxSizer* sizer = window->GetSizer();
    const wxRect before = window->GetRect();

    wxSize client = sizer->GetMinSize();
    client.x = std::max(client.x, width == wxDefaultCoord ? window->GetClientSize().x : width);
    const wxSize size = clampToWorkArea(window->ClientToWindowSize(client));
    if (centre) {
        setSizeAndCentre(window, size);
    } else {
        window->Move(before.x - (size.x - before.width) / 2, before.y - (size.y - before.height) / 2);
        resize(*window, size);
    }
}

void setScaledDialogSize(wxWindow* dialog, const wxSize& designSize)
{
    const wxSize needed = dialog->ClientToWindowSize(dialog->GetSizer()->GetMinSize());
    dialog->SetMinSize(clampToWorkArea(needed));
    wxSize size = scaledSize(designSize);
    size.IncTo(needed);
    setSizeAndCentre(dialog, size);
}

int sumShownItemHeights(wxSizer* sizer)
{
    int sum = 0;
    for (wxSizerItem* item : sizer->GetChildren()) {
        if (item->IsShown())
            sum += item->CalcMin().y;
    }
    return sum;
}

void setMinHeightToTallestItem(wxSizer* sizer)
{
    int tallest = 0;
    for (wxSizerItem* item : sizer->GetChildren())
        tallest = std::max(tallest, item->CalcMin().y);
    sizer->SetMinSize(wxDefaultCoord, tallest);
}

int frameBorderWidth()
{
    return 2 * frameMetric(wxSYS_FRAMESIZE_X);
}

int windowCaptionHeight()
{
    return frameMetric(wxSYS_CAPTION_Y);
}

wxString describeSizerItem(wxSizerItem* item)
{
    if (const wxWindow* window = item->GetWindow())
        return window->GetName() + " '" + window->GetLabel() + "'";

    if (wxSizer* sizer = item->GetSizer()) {
        eArray<wxString> items;
        for (wxSizerItem* child : sizer->GetChildren())
            items.push_back(describeSizerItem(child));
        const wxSize size = sizer->CalcMin();
        return formatText("(%i,%i){%s}", size.x, size.y, joinStrings(items, ", "));
    }
    const wxSize size = item->GetSpacer();
    return formatText("spacer(%i,%i)", size.x, size.y);
}
