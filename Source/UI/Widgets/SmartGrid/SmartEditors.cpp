#include "UI/Widgets/SmartGrid/SmartEditors.h"

#include "Engine/Base/Saturate.h"
#include "Engine/Base/Trace.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/WindowTools.h"
#include "UI/Widgets/ChannelChooser.h"
#include "UI/Widgets/SmartGrid/SmartGrid.h"
#include "UI/Widgets/SmartGrid/SmartProperties.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/odcombo.h>
#include <wx/spinctrl.h>

namespace {

// With a border: without one, GTK runs the digits into the buttons.
constexpr long kSpinStyle = wxSP_ARROW_KEYS | wxTE_PROCESS_ENTER | wxALIGN_RIGHT;
constexpr int kComboTextMargin = 3;

/// A spin control cannot be as small as the cell: it grows to the left, and up and down alike.
template <typename Spin>
void placeAndFill(Spin& spin, const wxRect& cell, int initialKey)
{
    spin.InvalidateBestSize();  // it follows the range
    wxSize size = spin.GetBestSize();
    size.IncTo(cell.GetSize());
    const wxPoint corner(cell.GetRight() + 1 - size.x, cell.y - (size.y - cell.height) / 2);
    spin.SetSize(std::max(corner.x, 0), std::max(corner.y, 0), size.x, size.y);
    if (initialKey != 0)
        spin.SetValue(wxString(wxUniChar(initialKey)));
    spin.SetSelection(initialKey != 0 ? 1 : -1, initialKey != 0 ? 1 : -1);
}

/// The position of the last choice with the property's value, or -1.
int chosenIndex(const wxSGEnumProperty& property)
{
    int index = static_cast<int>(property.choices.size()) - 1;
    while (index >= 0 && property.choices[index].value != property.value)
        --index;
    return index;
}

}  // namespace

void wxSGEditor::startEditing(wxSGSmartGrid& grid, wxWindow& rowsArea, wxSGProperty& property, const wxRect& cell,
                              int initialKey)
{
    if (m_grid)
        m_grid->cancelEditor();  // still open in another grid
    m_grid = &grid;
    m_property = &property;
    m_control = open(rowsArea, cell, initialKey);
}

void wxSGEditor::finishEditing()
{
    m_grid = nullptr;
    m_property = nullptr;
    if (wxWindow* control = std::exchange(m_control, nullptr)) {
        control->Hide();
        wxTheApp->ScheduleForDestruction(control);  // this may be running inside one of its handlers
    }
}

void wxSGEditor::setUpControl(wxWindow& control)
{
    setWindowColours(&control, toColour(kSmartGridBackground), toColour(kSmartGridText));
    control.SetFocus();
    control.Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_ESCAPE && m_grid)
            m_grid->onEditorCancel();
        else
            event.Skip();
    });
}

void wxSGEditor::store(const wxWindow* control, int value)
{
    if (control == m_control && m_property->value != value)
        m_grid->changeValue(*m_property, value);
}

void wxSGEditor::accept(const wxWindow* control)
{
    if (control == m_control)
        m_grid->onEditorAccept();
}

bool wxSGBoolEditor::quickChange(wxSGSmartGrid& /*grid*/, wxSGProperty& property, bool /*backwards*/)
{
    property.setValue(property.value == 0);
    return true;
}

wxWindow* wxSGBoolEditor::open(wxWindow& rowsArea, const wxRect& cell, int /*initialKey*/)
{
    // GTK keeps a box without a label at the left of its window, so the window itself goes where the value was.
    auto* box = new wxCheckBox(&rowsArea, wxID_ANY, {}, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT);
    const int width = box->GetBestSize().x;
    box->SetSize(cell.GetRight() + 1 - width, cell.y, width, cell.height);
    box->SetValue(m_property->value != 0);
    setUpControl(*box);
    box->Bind(wxEVT_CHECKBOX, [this, box](wxCommandEvent&) { store(box, box->GetValue()); });
    box->Bind(wxEVT_CHAR_HOOK, [this, box](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        if (key == WXK_RETURN) {
            accept(box);
        } else if (key == WXK_UP || key == WXK_DOWN || (key == WXK_SPACE && event.ControlDown())) {
            box->SetValue(!box->GetValue());
            store(box, box->GetValue());
        } else {
            event.Skip();
        }
    });
    return box;
}

bool wxSGEnumEditor::quickChange(wxSGSmartGrid& /*grid*/, wxSGProperty& property, bool backwards)
{
    auto& row = static_cast<wxSGEnumProperty&>(property);
    const int count = static_cast<int>(row.choices.size());
    const int index = chosenIndex(row);
    if (count > 0)
        row.setValue(row.choices[index < 0 ? 0 : (index + (backwards ? count - 1 : 1)) % count].value);
    return true;
}

wxWindow* wxSGEnumEditor::open(wxWindow& rowsArea, const wxRect& cell, int /*initialKey*/)
{
    debugTrace("\n\n\nwxSGEnumEditor::startEditing\n");
    const auto& row = static_cast<const wxSGEnumProperty&>(*m_property);
    wxArrayString names;
    for (const eChoiceItem& choice : row.choices)
        names.Add(choice.label);

    auto* combo = new wxOwnerDrawnComboBox;
    combo->Hide();
    combo->Create(&rowsArea, wxID_ANY, {}, cell.GetPosition(), cell.GetSize(), names,
                  wxCB_READONLY | wxBORDER_NONE | wxODCB_DCLICK_CYCLES);
    combo->SetSelection(chosenIndex(row));
    combo->SetButtonPosition(cell.height, 0, wxRIGHT);
    combo->SetMargins(kComboTextMargin);

    combo->Bind(wxEVT_COMBOBOX, [this, combo, choices = row.choices](wxCommandEvent& event) {
        debugTrace("wxSGEnumEditor::onComboBox\n");
        if (event.GetSelection() >= 0)
            store(combo, choices[event.GetSelection()].value);
    });
    // The list reports its closing first and posts the choice afterwards, so accepting has to wait two turns.
    combo->Bind(wxEVT_COMBOBOX_CLOSEUP, [this, combo](wxCommandEvent&) {
        debugTrace("wxSGEnumEditor::onPopupCloseUp: isDeleted:%i\n", combo != m_control ? 1 : 0);
        if (combo != m_control)
            return;
        combo->CallAfter([this, combo] {
            debugTrace("wxSGEnumEditor::onDeleteComboBox1\n");
            combo->CallAfter([this, combo] {
                debugTrace("wxSGEnumEditor::onDeleteComboBox2\n");
                accept(combo);
            });
        });
    });
    combo->Popup();
    return combo;
}

void wxSGEnumEditor::finishEditing()
{
    debugTrace("wxSGEnumEditor::finishEditing\n");
    auto* combo = static_cast<wxOwnerDrawnComboBox*>(m_control);
    wxSGEditor::finishEditing();
    if (combo && combo->IsPopupShown())
        combo->Dismiss();
}

wxWindow* wxSGFloatEditor::open(wxWindow& rowsArea, const wxRect& cell, int initialKey)
{
    const auto& row = static_cast<const wxSGFloatProperty&>(*m_property);
    const double scale = row.scale;
    auto* spin = new wxSpinCtrlDouble(&rowsArea, wxID_ANY, {}, wxDefaultPosition, wxDefaultSize, kSpinStyle);
    setUpSpinControl(spin, row.minValue / scale, row.maxValue / scale, row.decimals(), row.value / scale, 1);
    setUpControl(*spin);
    placeAndFill(*spin, cell, initialKey);

    const auto storeValue = [this, spin, scale] { store(spin, roundToInt(spin->GetValue() * scale)); };
    spin->Bind(wxEVT_SPINCTRLDOUBLE, [storeValue](wxSpinDoubleEvent&) { storeValue(); });
    spin->Bind(wxEVT_TEXT_ENTER, [this, spin, storeValue](wxCommandEvent&) {
        commitSpinText(spin);
        storeValue();
        accept(spin);
    });
    return spin;
}

wxWindow* wxSGIntEditor::open(wxWindow& rowsArea, const wxRect& cell, int initialKey)
{
    auto* spin = new wxSpinCtrl(&rowsArea, wxID_ANY, {}, wxDefaultPosition, wxDefaultSize, kSpinStyle,
                                m_property->minValue, m_property->maxValue, m_property->value);
    setUpControl(*spin);
    placeAndFill(*spin, cell, initialKey);

    spin->Bind(wxEVT_SPINCTRL, [this, spin](wxSpinEvent&) {
        store(spin, spin->GetValue());
        spin->SetSelection(-1, -1);
    });
    spin->Bind(wxEVT_TEXT_ENTER, [this, spin](wxCommandEvent&) {
        commitSpinText(spin);
        store(spin, spin->GetValue());
        accept(spin);
    });
    return spin;
}

wxWindow* eSGChannelEditor::open(wxWindow& /*rowsArea*/, const wxRect& /*cell*/, int /*initialKey*/)
{
    debugTrace("\n\n\neSGChannelEditor::startEditing\n");
    wxSGSmartGrid& grid = *m_grid;
    wxSGProperty& row = *m_property;
    const eChannelId chosen = chooseChannel(mainWindow(), static_cast<eChannelId>(row.value), {}, 0, kAllSlots, true);
    if (chosen == kNoChannel) {
        grid.onEditorCancel();
    } else {
        grid.changeValue(row, static_cast<int>(chosen));
        grid.onEditorAccept();
    }
    return nullptr;
}

void eSGChannelEditor::finishEditing()
{
    debugTrace("eSGChannelEditor::finishEditing\n");
    wxSGEditor::finishEditing();
}
