#include "UI/Properties/PropertyGrid.h"

#include "Engine/Base/Notifier.h"
#include "UI/Properties/ColorProperty.h"
#include "UI/Properties/GridRows.h"
#include "UI/Theme/DarkMode.h"
#include "UI/Theme/Scale.h"
#include "UI/Theme/WindowTools.h"
#include "UI/Widgets/ChannelChooser.h"
#include "UI/Widgets/ColorEditor.h"

#include <wx/combo.h>

namespace {

constexpr eSchemeColour kRowBackground{{25, 25, 25}, {238, 238, 238}};

/// What a dialog needs besides the rows, for its buttons.
constexpr int kExtraHeight = 90;
constexpr int kTextPadding = 14;

}  // namespace

ePropertyGrid::ePropertyGrid(wxWindow* parent, eIPropertyGridListener* listener, long style)
    : wxPropertyGrid(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style), m_listener(listener)
{
    RegisterAdditionalEditors();
    makeControlsCompact(this);
    SetExtraStyle(wxPG_EX_HELP_AS_TOOLTIPS);
    wantIdleEvents(*this);  // the grid commits and closes its editors at idle time
    SetValidationFailureBehavior(wxPG_VFB_SHOW_MESSAGE);
    AddActionTrigger(wxPG_ACTION_EDIT, WXK_RETURN);
    DedicateKey(WXK_RETURN);
    Bind(wxEVT_PG_CHANGED, [this](wxPropertyGridEvent& event) { onPropertyChanged(event); });
    Bind(wxEVT_BUTTON, &ePropertyGrid::onButton, this);
    Bind(wxEVT_CHAR_HOOK, &ePropertyGrid::onCharHook, this);
    Bind(wxEVT_LEFT_DOWN, &ePropertyGrid::onClick, this);
    Bind(wxEVT_LEFT_DCLICK, &ePropertyGrid::onClick, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        OnResize(event);
        if (m_labelWidth > 0)
            SetSplitterPosition(m_labelWidth);
        event.Skip();
    });
}

ePropertyGrid::~ePropertyGrid()
{
    // The toolkit's destructor commits an open edit, and its event would reach this object half destroyed.
    SetEvtHandlerEnabled(false);
    forgetRows();
}

void ePropertyGrid::forgetRows()
{
    m_rows.clear();
    m_listener = nullptr;
}

wxString ePropertyGrid::uniqueName()
{
    // The toolkit would name a row after its label, and merges headings of one name.
    return formatText("row%i", ++m_nameCount);
}

void ePropertyGrid::insertProperty(eProperty* row, std::size_t index)
{
    wxPGProperty* property = holds(row) ? nullptr : createGridProperty(*row, uniqueName());
    if (!property) {
        debugTrace("insertProperty: row '%s' has no kind or is shown already\n", row->label);
        return;
    }
    if (index < m_rows.size())
        Insert(m_rows[index]->gridProperty, property);
    else
        Append(property);
    m_rows.insert(m_rows.begin() + std::min(index, m_rows.size()), row);
    row->gridProperty = property;

    property->SetClientData(row);
    property->ChangeFlag(wxPG_PROP_READONLY, row->readOnly);
    property->SetBackgroundColour(kRowBackground());
    if (row->kind == ePropertyKind::PaletteColour)
        row->setIntValue(wrapPaletteIndex(row->intValue()));
    if (row->kind == ePropertyKind::Text)
        refreshText(row);
    else
        refreshValue(row);
}

wxPGProperty* ePropertyGrid::addCategory(const wxString& label)
{
    ++m_extraRows;
    return Append(new wxPropertyCategory(label, uniqueName()));
}

void ePropertyGrid::removeProperty(eProperty* row)
{
    if (!holds(row)) {
        debugTrace("removeProperty: not a row of this grid\n");
        return;
    }
    // A heading takes the rows under it along.
    wxPGProperty* property = row->gridProperty;
    for (eProperty* other : m_rows) {
        if (other == row || other->gridProperty->IsSomeParent(property))
            other->gridProperty = nullptr;
    }
    std::erase_if(m_rows, [](const eProperty* other) { return !other->gridProperty; });
    DeleteProperty(property);
}

void ePropertyGrid::Clear()
{
    for (eProperty* row : m_rows)
        row->gridProperty = nullptr;
    m_rows.clear();
    m_extraRows = 0;
    wxPropertyGrid::Clear();
}

bool ePropertyGrid::holds(const eProperty* row) const
{
    return std::find(m_rows.begin(), m_rows.end(), row) != m_rows.end();
}

eProperty* ePropertyGrid::rowOf(const wxPGProperty* property) const
{
    auto* row = property ? static_cast<eProperty*>(property->GetClientData()) : nullptr;
    return holds(row) ? row : nullptr;
}

void ePropertyGrid::updateRange(eProperty* row)
{
    if (holds(row) && row->kind == ePropertyKind::Double)
        applyRealLimits(*row, *row->gridProperty);
}

void ePropertyGrid::showValue(const eProperty& row, const wxVariant& value)
{
    row.gridProperty->SetValue(value);
    DrawItem(row.gridProperty);
}

void ePropertyGrid::refreshText(eProperty* row)
{
    if (holds(row))
        showValue(*row, row->text);
}

void ePropertyGrid::refreshValue(eProperty* row)
{
    if (holds(row) && row->kind != ePropertyKind::Category)
        showValue(*row, readVariable(*row));
}

void ePropertyGrid::refreshChoices(eProperty* row)
{
    if (!holds(row) || row->kind != ePropertyKind::Choice)
        return;
    row->gridProperty->SetChoices(gridChoices(row->choices));
    refreshValue(row);
}

void ePropertyGrid::notifyListener(eProperty* row)
{
    if (m_listener)
        m_listener->onPropertyChanged(row);
}

void ePropertyGrid::onPropertyChanged(wxPropertyGridEvent& event)
{
    event.Skip();
    eProperty* row = rowOf(event.GetProperty());
    if (!row)
        return;
    const wxVariant value = row->gridProperty->GetValue();
    if (row->kind == ePropertyKind::Channel)
        takeChannelText(*row, value.GetString());
    else
        writeVariable(*row, value);
    notifyListener(row);
}

void ePropertyGrid::takeChannelText(eProperty& row, const wxString& text)
{
    wxString error;
    const eChannelId id = parseChannelOrAlias(text, error);
    if (id != kNoChannel) {
        row.setIntValue(static_cast<int>(id));
        return;
    }
    m_channelRefused = true;
    showMessageBox(error);
    SelectProperty(row.gridProperty, false);
}

void ePropertyGrid::chooseChannel(wxPGProperty* property)
{
    eProperty* row = rowOf(property);
    if (!row)
        return;
    const eChannelId id = ::chooseChannel(mainWindow(), static_cast<eChannelId>(row->intValue()));
    if (id == kNoChannel)
        return;
    row->setIntValue(static_cast<int>(id));
    refreshValue(row);
    EditorsValueWasNotModified();
    property->SetModifiedStatus(true);
    notifyListener(row);
}

void ePropertyGrid::editPalette(wxPGProperty* property)
{
    eProperty* row = rowOf(property);
    if (!row)
        return;
    eColorEditor editor(wxGetTopLevelParent(this), property->GetChoiceSelection());
    const bool chosen = editor.ShowModal() == wxID_OK && editor.getSelection() >= 0;
    if (chosen)
        row->setIntValue(editor.getSelection());

    // The palette may have changed however the editor ended.
    for (const eProperty* other : m_rows) {
        if (auto* colours = dynamic_cast<eColorProperty*>(other->gridProperty))
            colours->rebuildChoices(other == row ? row->intValue() : wrapPaletteIndex(other->intValue()));
    }
    if (chosen)
        notifyListener(row);
}

void ePropertyGrid::onButton(wxCommandEvent& event)
{
    const eProperty* row = event.GetId() == GetId() ? rowOf(GetSelection()) : nullptr;
    if (row && row->kind == ePropertyKind::Channel)
        chooseChannel(row->gridProperty);
    else
        event.Skip();
}

void ePropertyGrid::onCharHook(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_TAB && !event.ControlDown() && !event.AltDown() && tabToRow(event.ShiftDown()))
        return;
    if (event.GetKeyCode() != WXK_ESCAPE) {
        event.Skip();
        return;
    }
    // Left to the dialog, Escape in an open list or a half-typed value would cancel every edit.
    for (wxWindow* control : {GetEditorControl(), GetEditorControlSecondary()}) {
        if (auto* box = dynamic_cast<wxComboCtrl*>(control); box && box->IsPopupShown()) {
            box->Dismiss();
            return;
        }
    }
    if (!GetEditorTextCtrl() || (!IsEditorsValueModified() && !editorHoldsRefusedText())) {
        event.Skip();
        return;
    }
    RefreshEditor();
    EditorsValueWasNotModified();
}

wxPGProperty* ePropertyGrid::rowBeside(const wxPGProperty* from, bool before) const
{
    const auto at =
        std::find_if(m_rows.begin(), m_rows.end(), [from](const eProperty* row) { return row->gridProperty == from; });
    if (at == m_rows.end())
        return nullptr;
    const auto takesKeys = [](const eProperty* row) {
        return row->kind != ePropertyKind::Category && row->gridProperty->IsVisible() && row->gridProperty->IsEnabled();
    };
    if (before) {
        const auto found = std::find_if(std::make_reverse_iterator(at), m_rows.rend(), takesKeys);
        return found == m_rows.rend() ? nullptr : (*found)->gridProperty;
    }
    const auto found = std::find_if(std::next(at), m_rows.end(), takesKeys);
    return found == m_rows.end() ? nullptr : (*found)->gridProperty;
}

bool ePropertyGrid::tabToRow(bool backwards)
{
    // Left to the toolkit, a Tab moves the keys from a row's field to the dialog's buttons, and the digits typed
    // next go nowhere to be seen. Past the first and the last row it still leaves the grid.
    const wxWindow* focus = wxWindow::FindFocus();
    if (GetSelection() == nullptr || focus == nullptr || !IsDescendant(const_cast<wxWindow*>(focus)) ||
        rowBeside(GetSelection(), backwards) == nullptr)
        return false;
    if (editorHoldsRefusedText())
        EditorsValueWasModified();  // a text refused before counts as no edit to the toolkit
    m_channelRefused = false;
    if (!CommitChangesFromEditor() || editorHoldsRefusedText() || m_channelRefused)
        return true;  // the box said why, and the keys stay with the text to mend
    // The value taken may have shown or hidden rows.
    if (wxPGProperty* next = rowBeside(GetSelection(), backwards)) {
        SelectProperty(next, true);
        return true;
    }
    return false;
}

bool ePropertyGrid::editorHoldsRefusedText() const
{
    wxPGProperty* property = GetSelection();
    const wxTextCtrl* editor = GetEditorTextCtrl();
    if (property == nullptr || editor == nullptr || property->HasFlag(wxPG_PROP_READONLY))
        return false;
    wxVariant value = property->GetValue();
    if (!property->StringToValue(value, editor->GetValue(), wxPG_EDITABLE_VALUE))
        return false;  // the text reads as the value that the row holds
    wxPGValidationInfo validation;
    return !property->ValidateValue(value, validation);
}

void ePropertyGrid::onClick(wxMouseEvent& event)
{
    // The toolkit would move to the row clicked and drop a text that the open row refuses, without a word; the text
    // is refused as Tab and Return refuse it, and stays to be mended or taken back with Escape.
    if (!editorHoldsRefusedText() ||
        HitTest(CalcUnscrolledPosition(event.GetPosition())).GetProperty() == GetSelection()) {
        event.Skip();
        return;
    }
    EditorsValueWasModified();  // a text refused before counts as no edit to the toolkit
    CommitChangesFromEditor();
}

void ePropertyGrid::DoShowPropertyError(wxPGProperty* /*property*/, const wxString& message)
{
    showError(message);
    // The box took the focus, and the window manager may hand it back to any control of the dialog, a button even,
    // where Return would end the dialog. The row's editor takes it back, now and after the events that wait.
    const auto focusEditor = [this] {
        if (wxWindow* editor = GetEditorControl())
            editor->SetFocus();
    };
    focusEditor();
    CallAfter(focusEditor);
}

int ePropertyGrid::getPreferredHeight() const
{
    return (m_extraRows + static_cast<int>(m_rows.size()) + 1) * GetRowHeight() + scaledY(kExtraHeight);
}

void ePropertyGrid::keepLabelWidth(int width)
{
    m_labelWidth = width;
    SetSplitterPosition(width);
}

int ePropertyGrid::neededLabelWidth() const
{
    int widest = 0;
    for (const eProperty* row : m_rows) {
        if (row->kind != ePropertyKind::Category)
            widest = std::max(widest, GetTextExtent(row->gridProperty->GetLabel()).x);
    }
    return GetMarginWidth() + widest + kTextPadding;
}

int ePropertyGrid::neededValueWidth() const
{
    int widest = 0;
    for (const eProperty* row : m_rows) {
        for (const eChoiceItem& entry : row->choices)
            widest = std::max(widest, GetTextExtent(entry.label).x);
    }
    const int buttonWidth = GetRowHeight();
    return widest + kTextPadding + buttonWidth;
}
