#include "UI/Theme/DialogLayout.h"

#include "Engine/Base/Text.h"
#include "Engine/Base/Trace.h"
#include "UI/Theme/Scale.h"
#include "UI/Theme/WindowTools.h"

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
    window->Centre();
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
