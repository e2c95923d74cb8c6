// Asks for the name, value and unit of a constant. The caller stores them after OK.
#pragma once

#include "UI/Maths/UnitPicker.h"

#include <wx/dialog.h>

class wxListBox;
class wxTextCtrl;
struct eMathConstant;

class eConstantEditor : public wxDialog {
public:
    enum eControl { kQuantityList = 25377, kUnitList = 25378 };

    /// With the id -1 all fields start empty.
    eConstantEditor(wxWindow* parent, int constantId);

    [[nodiscard]] wxString name() const;
    [[nodiscard]] double value() const;
    [[nodiscard]] const wxString& unitText() const { return m_unitPicker.unitText(); }

private:
    [[nodiscard]] bool validate() const;

    int m_constantIndex;
    wxTextCtrl* m_name;
    wxTextCtrl* m_value;
    wxListBox* m_quantities;
    wxListBox* m_units;
    eUnitPicker m_unitPicker;
};

/// Such as "9.810[m/s2]".
[[nodiscard]] wxString constantValueText(const eMathConstant& constant);
