// Showing and editing a CAN identifier: 11 bits, or 29 bits with `kExtendedCanId` set.
// The `wx` prefix notwithstanding, the classes here are the program's own, built on the toolkit's.
#pragma once

#include "UI/Properties/CellRenderer.h"

#include <wx/propgrid/editors.h>
#include <wx/propgrid/propgrid.h>
#include <wx/spinctrl.h>

class wxItemContainerImmutable;

inline constexpr int kExtendedCanId = 0x20000000;

/// A hexadecimal spin control whose values are multiples of a power of two.
class wxSpinCtrlWithIncrement : public wxSpinCtrl {
public:
    wxSpinCtrlWithIncrement(wxWindow* parent, const wxRect& rect, int increment);

    /// These round down, a typed value too.
    [[nodiscard]] int GetValue() const;
    void SetValue(int value);
    void SetRange(int minimum, int maximum);
    using wxSpinCtrl::SetValue;

private:
    int m_mask;
};

/// Treats a number control and a list of "Standard" and "Extended" as one identifier. Owns neither.
class wxCanbusIDControls {
public:
    wxCanbusIDControls(wxSpinCtrlWithIncrement& number, wxItemContainerImmutable& type) : m_number(number), m_type(type)
    {
    }

    void setValue(int identifier) const;
    [[nodiscard]] int getValue() const;

    /// Cuts the number, and its range, to the selected type.
    void onTypeChanged() const { setValue(getValue()); }

private:
    wxSpinCtrlWithIncrement& m_number;
    wxItemContainerImmutable& m_type;
};

/// Its attribute "Precision" is the number of low bits that the editor keeps zero.
class wxCanbusIDProperty : public eRendered<wxPGProperty> {
public:
    wxCanbusIDProperty(const wxString& label, const wxString& name, int identifier = 0);

    [[nodiscard]] wxString ValueToString(wxVariant& value, int flags) const override;
    [[nodiscard]] const wxPGEditor* DoGetEditorClass() const override;
};

/// The number is the primary control, the type the secondary one.
class wxCanbusIDEditor : public wxPGEditor {
public:
    [[nodiscard]] wxString GetName() const override { return "CanbusIDEditor"; }
    wxPGWindowList CreateControls(wxPropertyGrid* grid, wxPGProperty* property, const wxPoint& position,
                                  const wxSize& size) const override;
    void UpdateControl(wxPGProperty* property, wxWindow* control) const override;
    bool OnEvent(wxPropertyGrid* grid, wxPGProperty* property, wxWindow* control, wxEvent& event) const override;
    bool GetValueFromControl(wxVariant& variant, wxPGProperty* property, wxWindow* control) const override;
    void SetControlIntValue(wxPGProperty* property, wxWindow* control, int value) const override;
    void OnFocus(wxPGProperty* property, wxWindow* control) const override;
};
