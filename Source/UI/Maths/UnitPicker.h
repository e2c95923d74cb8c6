// Makes two lists or choices pick a quantity and one of its units.
#pragma once

#include "Engine/Channels/UnitRegistry.h"

class wxControlWithItems;

class eUnitPicker {
public:
    /// What is selected among the units of a newly picked quantity.
    enum class Preselect { Nothing, First };

    /// The controls' events must not outlive the picker.
    eUnitPicker(wxControlWithItems& quantities, wxControlWithItems& units, Preselect preselect);
    eUnitPicker(const eUnitPicker&) = delete;
    eUnitPicker& operator=(const eUnitPicker&) = delete;

    /// A unit that the registry does not know selects nothing, and stays the result until the user picks another.
    void load(const wxString& unitText);

    /// The unit's `xmlName`; empty for none.
    [[nodiscard]] const wxString& unitText() const { return m_unitText; }

private:
    void fillUnits();
    void onQuantitySelected();
    void onUnitSelected();

    wxControlWithItems& m_quantities;
    wxControlWithItems& m_units;
    Preselect m_preselect;
    wxString m_unitText;
};
