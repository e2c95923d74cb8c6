#include "UI/Maths/UnitPicker.h"

#include <wx/ctrlsub.h>

eUnitPicker::eUnitPicker(wxControlWithItems& quantities, wxControlWithItems& units, Preselect preselect)
    : m_quantities(quantities), m_units(units), m_preselect(preselect)
{
    for (const eQuantity& quantity : theUnitRegistry.quantities())
        m_quantities.Append(quantity.name);
    for (const auto& selected : {wxEVT_CHOICE, wxEVT_LISTBOX}) {
        m_quantities.Bind(selected, [this](wxCommandEvent&) { onQuantitySelected(); });
        m_units.Bind(selected, [this](wxCommandEvent&) { onUnitSelected(); });
    }
}

void eUnitPicker::load(const wxString& unitText)
{
    m_unitText = unitText;
    const eUnitId id = theUnitRegistry.findUnit(unitText);
    m_quantities.SetSelection(id.quantity < m_quantities.GetCount() ? id.quantity : wxNOT_FOUND);
    fillUnits();
    if (id.unit < m_units.GetCount())
        m_units.SetSelection(id.unit);
}

void eUnitPicker::fillUnits()
{
    m_units.Clear();
    if (const int quantity = m_quantities.GetSelection(); quantity != wxNOT_FOUND) {
        for (const eUnit& unit : theUnitRegistry.quantities()[quantity].units)
            m_units.Append(unit.name);
    }
}

void eUnitPicker::onQuantitySelected()
{
    fillUnits();
    if (m_preselect == Preselect::First && !m_units.IsEmpty())
        m_units.SetSelection(0);
    onUnitSelected();
}

void eUnitPicker::onUnitSelected()
{
    const int quantity = m_quantities.GetSelection();
    const int unit = m_units.GetSelection();
    if (quantity == wxNOT_FOUND || unit == wxNOT_FOUND)
        m_unitText.clear();
    else
        m_unitText =
            theUnitRegistry.unitXmlName({static_cast<std::uint8_t>(quantity), static_cast<std::uint8_t>(unit)});
}
