#include "UI/Properties/ColorProperty.h"

#include "Engine/Base/Palette.h"
#include "UI/Properties/PropertyGrid.h"
#include "UI/Properties/SpecialProperties.h"
#include "UI/Theme/Scale.h"

#include <wx/dc.h>
#include <wx/propgrid/editors.h>

namespace {

constexpr int kBarWidth = 260;
constexpr int kBarHeight = 4;
constexpr int kBarIndent = 2;

wxPGChoices buildPaletteChoices()
{
    wxPGChoices choices;
    for (int index = 0; index < theGraphPalette.size(); ++index)
        choices.Add(blankLabel(index), index);
    return choices;
}

/// The toolkit's list, with a button for the palette editor beside it.
class ePGComboBoxEditor : public wxPGChoiceEditor {
public:
    [[nodiscard]] wxString GetName() const override { return "ePGComboBoxEditor"; }

    wxPGWindowList CreateControls(wxPropertyGrid* grid, wxPGProperty* property, const wxPoint& position,
                                  const wxSize& size) const override
    {
        auto* buttons = new wxPGMultiButton(grid, size);
        buttons->Add("...");
        wxPGWindowList controls = wxPGChoiceEditor::CreateControls(grid, property, position, buttons->GetPrimarySize());
        buttons->Finalize(grid, position);
        controls.SetSecondary(buttons);
        return controls;
    }

    bool OnEvent(wxPropertyGrid* grid, wxPGProperty* property, wxWindow* control, wxEvent& event) const override
    {
        if (event.GetEventType() != wxEVT_BUTTON)
            return wxPGChoiceEditor::OnEvent(grid, property, control, event);
        static_cast<ePropertyGrid*>(grid)->editPalette(property);
        return false;
    }
};

}  // namespace

eColorProperty::eColorProperty(const wxString& label, const wxString& name) : eRendered(label, name)
{
    m_choices = buildPaletteChoices();
}

void eColorProperty::rebuildChoices(int selection)
{
    m_choices = buildPaletteChoices();
    SetValue(selection >= 0 && selection < theGraphPalette.size() ? selection : 0, nullptr, 0);
    if (wxPropertyGrid* grid = GetGrid())
        grid->RefreshProperty(this);
}

const wxPGEditor* eColorProperty::DoGetEditorClass() const
{
    static const wxPGEditor* const editor = wxPropertyGrid::RegisterEditorClass(new ePGComboBoxEditor);
    return editor;
}

wxSize eColorProperty::OnMeasureImage(int /*item*/) const
{
    // Any width has `OnCustomPaint` called; the bar runs on over the empty text.
    return {1, wxDefaultCoord};
}

void eColorProperty::OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paintData)
{
    const int index = paintData.m_choiceItem >= 0 ? paintData.m_choiceItem : GetChoiceSelection();
    if (index < 0)
        return;
    const wxDCBrushChanger brush(dc, wxBrush(paletteColour(wrapPaletteIndex(index))));
    const wxDCPenChanger pen(dc, *wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect.x + kBarIndent, rect.y + rect.height / 2, scaledX(kBarWidth), scaledY(kBarHeight));
}

int wrapPaletteIndex(int index)
{
    return static_cast<int>(static_cast<unsigned>(index) % static_cast<unsigned>(theGraphPalette.size()));
}
