#include "UI/Properties/CellRenderer.h"

#include <wx/dc.h>

namespace {

constexpr eRgb kDisabledText{160, 160, 160};
constexpr eRgb kPopupText{255, 255, 0};
constexpr eCellColours kSelectedCell{{255, 255, 255}, {0, 122, 204}};

}  // namespace

eDarkModePGRenderer& eDarkModePGRenderer::instance()
{
    static eDarkModePGRenderer renderer;
    return renderer;
}

eCellColours eDarkModePGRenderer::colours(int flags)
{
    if (flags & Disabled)
        return {kDisabledText, kWindowBackground.rgb()};
    if (flags & ChoicePopup)
        return {kPopupText, kWindowBackground.rgb()};
    if (flags & Selected)
        return kSelectedCell;
    return {kTextColour.rgb(), kWindowBackground.rgb()};
}

bool eDarkModePGRenderer::Render(wxDC& dc, const wxRect& rect, const wxPropertyGrid* grid, wxPGProperty* property,
                                 int column, int item, int flags) const
{
    // The toolkit leaves that flag out for the selected row.
    const eCellColours cell = colours(property->IsEnabled() ? flags : flags | Disabled);
    dc.SetTextForeground(toColour(cell.text));
    dc.SetBrush(wxBrush(toColour(cell.fill)));
    dc.SetPen(wxPen(toColour(cell.fill)));
    return wxPGDefaultRenderer::Render(dc, rect, grid, property, column, item, flags | DontUseCellColours);
}
