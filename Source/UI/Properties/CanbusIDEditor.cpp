#include "UI/Properties/CanbusIDEditor.h"

#include "Engine/Base/Trace.h"
#include "UI/Properties/SpecialProperties.h"
#include "UI/Theme/Scale.h"

#include <optional>

#include <wx/odcombo.h>

namespace {

constexpr int kStandardMask = 0x7FF;
constexpr int kExtendedMask = 0x1FFFFFFF;
constexpr int kIdentifierBits = 29;
constexpr int kTypeBoxWidth = 75;
constexpr int kTypeTextMargin = 3;

bool isExtended(int identifier)
{
    return (identifier & kExtendedCanId) != 0;
}

int identifierOf(const wxPGProperty& property)
{
    return static_cast<int>(property.GetValue().GetLong());
}

int incrementOf(const wxPGProperty& property)
{
    const auto zeroBits = static_cast<unsigned>(property.GetAttributeAsLong(wxPG_FLOAT_PRECISION, 0)) % 32;
    return 1 << std::min<unsigned>(zeroBits, kIdentifierBits);
}

/// None until the grid has taken over both controls.
std::optional<wxCanbusIDControls> controlsOf(const wxPGProperty& property)
{
    const wxPropertyGrid* grid = property.GetGrid();
    auto* number = dynamic_cast<wxSpinCtrlWithIncrement*>(grid->GetEditorControl());
    auto* type = dynamic_cast<wxOwnerDrawnComboBox*>(grid->GetEditorControlSecondary());
    if (!number || !type)
        return std::nullopt;
    return wxCanbusIDControls(*number, *type);
}

wxOwnerDrawnComboBox* createTypeBox(wxPropertyGrid& grid, const wxPGProperty& property, const wxRect& rect)
{
    const wxString labels[] = {"Standard", "Extended"};
    auto* box = new wxOwnerDrawnComboBox(&grid, wxID_ANY, {}, rect.GetPosition(), rect.GetSize(), std::size(labels),
                                         labels, wxCB_READONLY | wxTE_PROCESS_ENTER | wxBORDER_NONE);
    box->SetButtonPosition(rect.height, 0, wxRIGHT);
    box->SetMargins(kTypeTextMargin);
    box->SetHint(property.GetHintText());
    return box;
}

/// The grid would take Tab for leaving the row.
void bindTab(wxWindow* from, bool withShift, wxWindow* to, const char* trace)
{
    from->Bind(wxEVT_CHAR_HOOK, [=](wxKeyEvent& event) {
        if (event.GetKeyCode() != WXK_TAB || event.ShiftDown() != withShift) {
            event.Skip();
            return;
        }
        to->SetFocus();
        debugTrace(trace);
    });
}

}  // namespace

wxSpinCtrlWithIncrement::wxSpinCtrlWithIncrement(wxWindow* parent, const wxRect& rect, int increment)
    : wxSpinCtrl(parent, wxID_ANY, {}, rect.GetPosition(), rect.GetSize(), wxSP_ARROW_KEYS | wxTE_PROCESS_ENTER),
      m_mask(-increment)
{
    SetIncrement(increment);
    SetBase(16);
}

int wxSpinCtrlWithIncrement::GetValue() const
{
    return wxSpinCtrl::GetValue() & m_mask;
}

void wxSpinCtrlWithIncrement::SetValue(int value)
{
    wxSpinCtrl::SetValue(value & m_mask);
}

void wxSpinCtrlWithIncrement::SetRange(int minimum, int maximum)
{
    wxSpinCtrl::SetRange(minimum & m_mask, maximum & m_mask);
}

void wxCanbusIDControls::setValue(int identifier) const
{
    const int mask = isExtended(identifier) ? kExtendedMask : kStandardMask;
    m_type.SetSelection(isExtended(identifier) ? 1 : 0);
    m_number.SetRange(0, mask);
    m_number.SetValue(identifier & mask);
}

int wxCanbusIDControls::getValue() const
{
    const int number = m_number.GetValue();
    return m_type.GetSelection() > 0 ? (number & kExtendedMask) | kExtendedCanId : number & kStandardMask;
}

wxCanbusIDProperty::wxCanbusIDProperty(const wxString& label, const wxString& name, int identifier)
    : eRendered(label, name)
{
    SetValue(identifier);
}

wxString wxCanbusIDProperty::ValueToString(wxVariant& value, int /*flags*/) const
{
    const auto identifier = static_cast<int>(value.GetLong());
    return formatText(isExtended(identifier) ? "0x%07X   Extended" : "0x%03X   Standard", identifier & kExtendedMask);
}

const wxPGEditor* wxCanbusIDProperty::DoGetEditorClass() const
{
    static const wxPGEditor* const editor =
        wxPropertyGrid::DoRegisterEditorClass(new wxCanbusIDEditor, "CanbusIDEditor");
    return editor;
}

wxPGWindowList wxCanbusIDEditor::CreateControls(wxPropertyGrid* grid, wxPGProperty* property, const wxPoint& position,
                                                const wxSize& size) const
{
    const int height = size.y - 1;
    const int neededWidth = grid->GetTextExtent("Extended").x + 4 * kTypeTextMargin + height;
    const int typeWidth = std::max(scaledX(kTypeBoxWidth), neededWidth);
    const wxRect numberRect(position, wxSize(size.x - typeWidth, height));

    auto* number = new wxSpinCtrlWithIncrement(grid, numberRect, incrementOf(*property));
    wxOwnerDrawnComboBox* type =
        createTypeBox(*grid, *property, {numberRect.GetRight() + 1, position.y, typeWidth, height});
    wxCanbusIDControls(*number, *type).setValue(identifierOf(*property));
    bindTab(number, false, type, "setFocus: sc\n");
    bindTab(type, true, number, "setFocus: cb\n");
    return {number, type};
}

void wxCanbusIDEditor::UpdateControl(wxPGProperty* property, wxWindow* control) const
{
    SetControlIntValue(property, control, identifierOf(*property));
}

void wxCanbusIDEditor::SetControlIntValue(wxPGProperty* property, wxWindow* /*control*/, int value) const
{
    // Every keystroke comes back here, and must not have its text rewritten.
    if (const auto controls = controlsOf(*property); controls && controls->getValue() != value)
        controls->setValue(value);
}

bool wxCanbusIDEditor::OnEvent(wxPropertyGrid* grid, wxPGProperty* property, wxWindow* /*control*/,
                               wxEvent& event) const
{
    const auto controls = controlsOf(*property);
    if (!controls)
        return false;

    const wxEventType type = event.GetEventType();
    if (isKeyDown(event, WXK_F4)) {
        grid->GetEditorControlSecondary()->SetFocus();
        debugTrace("wxEVT_KEY_DOWN/F4\n");
    } else if (type == wxEVT_SPINCTRL || type == wxEVT_TEXT) {
        debugTrace("wxEVT_SPINCTRL: SetValueInEvent: %X\n", controls->getValue());
        return true;
    } else if (type == wxEVT_COMBOBOX) {
        debugTrace("index: %i\n", static_cast<wxCommandEvent&>(event).GetSelection());
        debugTrace("wxEVT_COMBOBOX: SetValueInEvent: %X\n", controls->getValue());
        controls->onTypeChanged();
        return true;
    }
    return false;
}

bool wxCanbusIDEditor::GetValueFromControl(wxVariant& variant, wxPGProperty* property, wxWindow* /*control*/) const
{
    const auto controls = controlsOf(*property);
    if (!controls || variant == static_cast<long>(controls->getValue()))
        return false;
    variant = static_cast<long>(controls->getValue());
    return true;
}

void wxCanbusIDEditor::OnFocus(wxPGProperty* property, wxWindow* control) const
{
    UpdateControl(property, control);
    if (auto* number = dynamic_cast<wxSpinCtrl*>(control))
        number->SetSelection(-1, -1);
}
