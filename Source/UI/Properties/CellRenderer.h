// Draws the cells of a property grid in the colours of the scheme.
#pragma once

#include "UI/Theme/Colours.h"

#include <wx/propgrid/property.h>

struct eCellColours {
    eRgb text;
    eRgb fill;

    bool operator==(const eCellColours&) const = default;
};

class eDarkModePGRenderer : public wxPGDefaultRenderer {
public:
    /// It has no state, so all grids share it.
    [[nodiscard]] static eDarkModePGRenderer& instance();

    /// For the state flags of `wxPGCellRenderer`.
    [[nodiscard]] static eCellColours colours(int flags);

    bool Render(wxDC& dc, const wxRect& rect, const wxPropertyGrid* grid, wxPGProperty* property, int column, int item,
                int flags) const override;
};

/// A property class that is drawn by that renderer.
template <typename Property>
class eRendered : public Property {
public:
    using Property::Property;

    [[nodiscard]] wxPGCellRenderer* GetCellRenderer(int /*column*/) const override
    {
        return &eDarkModePGRenderer::instance();
    }
};
