// The toolkit property behind a palette-colour row: a list of colour bars, and a button for the palette editor.
#pragma once

#include "UI/Properties/CellRenderer.h"

#include <wx/propgrid/propgrid.h>

/// Its value is an index into the graph palette.
class eColorProperty : public eRendered<wxEnumProperty> {
public:
    eColorProperty(const wxString& label, const wxString& name);

    /// Follows the palette. A selection that is not in it becomes the first colour.
    void rebuildChoices(int selection);

    [[nodiscard]] const wxPGEditor* DoGetEditorClass() const override;
    [[nodiscard]] wxSize OnMeasureImage(int item) const override;
    void OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paintData) override;
};

/// Any number as an index into the graph palette.
[[nodiscard]] int wrapPaletteIndex(int index);
