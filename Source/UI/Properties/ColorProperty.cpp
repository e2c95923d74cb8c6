#include "UI/Properties/ColorProperty.h"

#include "Engine/Base/Palette.h"
#include "UI/Properties/PropertyGrid.h"
#include "UI/Properties/SpecialProperties.h"
#include "UI/Theme/Scale.h"

#include <wx/dc.h>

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

}  // namespace

eColorProperty::eColorProperty(const wxString& label, const wxString& name) : eRendered(label, name)
{
    m_choices = buildPaletteChoices();
}

void eColorProperty::rebuildChoices()
{
    const int selection = GetChoiceSelection();
    m_choices = buildPaletteChoices();
    SetValue(selection >= 0 && selection < theGraphPalette.size() ? selection : 0, nullptr, 0);
    if (wxPropertyGrid* grid = GetGrid())
        grid->RefreshProperty(this);
}

const wxPGEditor* eColorProperty::DoGetEditorClass() const
{
    return wxPGEditor_Choice;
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
    const wxDCBrushChanger brush(dc, wxBrush(graphColour(wrapPaletteIndex(index))));
    const wxDCPenChanger pen(dc, *wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect.x + kBarIndent, rect.y + rect.height / 2, scaledX(kBarWidth), scaledY(kBarHeight));
}

int wrapPaletteIndex(int index)
{
    return static_cast<int>(static_cast<unsigned>(index) % static_cast<unsigned>(theGraphPalette.size()));
}
