#include "UI/Properties/SpecialProperties.h"

#include "UI/Files/FileDialogs.h"
#include "UI/Properties/PropertyGrid.h"

#include <cmath>

#include <wx/filename.h>
#include <wx/numformatter.h>
#include <wx/propgrid/editors.h>

namespace {

constexpr int kMostDecimals = 9;

/// Digits beyond this are the noise of single precision or of repeated spin steps.
constexpr double kRelativeNoise = 1e-7;

}  // namespace

wxString wxFullValueFloatProperty::ValueToString(wxVariant& value, int flags) const
{
    if ((flags & wxPG_EDITABLE_VALUE) != 0 || value.IsType("string"))
        return eRealProperty::ValueToString(value, flags);
    if (value.IsNull() || m_precision < 0)
        return wxFloatProperty::ValueToString(value, flags | wxPG_FULL_VALUE);

    const double number = value.GetDouble();
    const auto isShownWhole = [number](int decimals) {
        const double scaled = number * std::pow(10.0, decimals);
        return std::abs(scaled - std::round(scaled)) <= std::abs(scaled) * kRelativeNoise;
    };
    int decimals = m_precision;
    while (decimals <= kMostDecimals && !isShownWhole(decimals))
        ++decimals;
    if (decimals > kMostDecimals && std::abs(number) < std::pow(10.0, -kMostDecimals))
        return wxNumberFormatter::ToString(0.0, m_precision, wxNumberFormatter::Style_None);
    return wxNumberFormatter::ToString(number, std::min(decimals, kMostDecimals), wxNumberFormatter::Style_None);
}

bool eChannelPropertyPW::OnEvent(wxPropertyGrid* grid, wxWindow* /*window*/, wxEvent& event)
{
    if (isKeyDown(event, WXK_F4))
        static_cast<ePropertyGrid*>(grid)->chooseChannel(this);
    return event.GetEventType() == wxEVT_KEY_DOWN;
}

bool eFilePropertyPW::OnEvent(wxPropertyGrid* grid, wxWindow* window, wxEvent& event)
{
    if (isKeyDown(event, WXK_F4))
        std::unique_ptr<wxPGEditorDialogAdapter>(GetEditorDialog())->ShowDialog(grid, this);
    return event.GetEventType() == wxEVT_KEY_DOWN || wxFileProperty::OnEvent(grid, window, event);
}

bool eFilePropertyPW::DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value)
{
    const wxFileName current(value.GetString());
    const wxString path = askOpenPath({.parent = wxGetTopLevelParent(grid),
                                       .title = "Choose a file",
                                       .folder = current.GetPath(),
                                       .name = current.GetFullName(),
                                       .wildcard = "All files|*.*"});
    if (!path.empty())
        value = path;
    return !path.empty();
}

bool isKeyDown(const wxEvent& event, int keyCode)
{
    return event.GetEventType() == wxEVT_KEY_DOWN && static_cast<const wxKeyEvent&>(event).GetKeyCode() == keyCode;
}

wxString blankLabel(int index)
{
    return wxString().Pad(static_cast<std::size_t>(index) + 1);
}
