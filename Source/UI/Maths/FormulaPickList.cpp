#include "UI/Maths/FormulaPickList.h"

#include "Engine/Channels/LogMap.h"
#include "Engine/Maths/AliasManager.h"
#include "Engine/Maths/MathFunctions.h"
#include "Engine/Maths/MathManager.h"
#include "Engine/Store/ChannelLists.h"
#include "Engine/Store/ChannelRef.h"
#include "UI/Maths/ConstantEditor.h"
#include "UI/Maths/FormulaView.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/Scale.h"
#include "UI/Theme/WindowTools.h"

namespace {

const wxSize kListSize(230, 145);

/// None for a channel without a unit.
const eUnit* unitOf(eChannelId id)
{
    const eUnitId unit = theLogMap.channel(id).unitId();
    const std::vector<eQuantity>& quantities = theUnitRegistry.quantities();
    if (unit.quantity >= quantities.size() || unit.unit >= quantities[unit.quantity].units.size())
        return nullptr;
    return &quantities[unit.quantity].units[unit.unit];
}

wxString unitHelp(eChannelId id)
{
    const eUnit* own = unitOf(id);
    if (!own)
        return {};
    wxString text = "Default unit = [" + own->displayName + "]\nPossible inline conversions: \n";
    for (const eUnit& other : theUnitRegistry.quantities()[theLogMap.channel(id).quantity()].units) {
        if (&other != own && !other.displayName.empty())
            text << "[" << other.displayName << "]\n";
    }
    return text;
}

long lengthOf(const wxString& text)
{
    return static_cast<long>(text.length());
}

}  // namespace

eFormulaPickList::eFormulaPickList(wxWindow* parent, wxWindowID id)
    : wxListBox(parent, id, wxDefaultPosition, scaledSize(kListSize), 0, nullptr, wxLB_SINGLE | wxBORDER_NONE)
{
    offerEnterToCharHook(*this);
}

void eFormulaPickList::showSelectedHelp(eColouredTextView& view) const
{
    if (GetSelection() != wxNOT_FOUND)
        showHelp(GetSelection(), view);
}

void eFormulaPickList::insertSelected(eFormulaView& formula) const
{
    if (GetSelection() != wxNOT_FOUND)
        insert(GetSelection(), formula);
}

void eFormulaPickList::search(const wxString& text)
{
    if (text.empty())
        return;
    const wxString wanted = text.Lower();
    std::size_t earliest = wxString::npos;
    int winner = wxNOT_FOUND;
    for (unsigned item = 0; item < GetCount() && earliest > 0; ++item) {
        if (const std::size_t position = GetString(item).Lower().find(wanted); position < earliest) {
            earliest = position;
            winner = static_cast<int>(item);
        }
    }
    if (winner != wxNOT_FOUND) {
        SetSelection(winner);
        SendEvent(wxEVT_LISTBOX, winner, true);
    }
}

void eFormulaPickList::attachSearchField(wxTextCtrl& field)
{
    const wxString placeholder = field.GetValue();
    field.Bind(wxEVT_TEXT, [this](wxCommandEvent& event) { search(event.GetString()); });
    field.Bind(wxEVT_LEFT_DOWN, [&field, placeholder](wxMouseEvent& event) {
        if (field.GetValue() == placeholder) {
            field.ChangeValue({});
            field.SetFocus();
        }
        event.Skip();
    });
    field.Bind(wxEVT_KILL_FOCUS, [&field, placeholder](wxFocusEvent& event) {
        if (!field.IsBeingDeleted()) {
            field.ChangeValue(placeholder);
            field.SelectNone();
        }
        event.Skip();
    });
}

eChannelPickList::eChannelPickList(wxWindow* parent, wxWindowID id) : eFormulaPickList(parent, id)
{
    listChannels(m_channelEntries, 0, kChannelSlotCount, false);
    theAliasManager.appendToChannelList(m_channelEntries);
    wxArrayString labels;
    for (const eChoiceItem& entry : m_channelEntries)
        labels.push_back(entry.label);
    Set(labels);
}

void eChannelPickList::showHelp(int item, eColouredTextView& view) const
{
    const eChoiceItem& entry = m_channelEntries[item];
    const eChannelRef ref = eChannelRef::fromId(static_cast<eChannelId>(entry.value));
    if (ref.target() == kNoChannel)
        view.showText({});
    else
        view.showText(entry.label + "\nAlias: " + ref.name + "\n" + unitHelp(ref.target()));
}

void eChannelPickList::insert(int item, eFormulaView& formula) const
{
    const auto id = static_cast<eChannelId>(m_channelEntries[item].value);
    const eUnit* unit = isAliasId(id) ? nullptr : unitOf(id);
    formula.insertChannel(channelDisplayName(id), unit ? "[" + unit->displayName + "]" : wxString());
}

eFunctionPickList::eFunctionPickList(wxWindow* parent, wxWindowID id) : eFormulaPickList(parent, id)
{
    for (const eMathFunction& function : mathFunctionTable())
        Append(*function.symbol ? function.getName() + " (" + function.symbol + ")" : function.getName());
}

void eFunctionPickList::showHelp(int item, eColouredTextView& view) const
{
    const eMathFunction& function = mathFunctionTable()[item];
    const long nameEnd = lengthOf(function.getName());
    view.showText(function.getName() + function.getDescription());
    view.colourRange(0, nameEnd, toColour(theMathFunctionColour));
    view.colourRange(nameEnd + 1, nameEnd + function.getDescription().Find(')'), kTextColour(), wxFONTWEIGHT_BOLD);
}

void eFunctionPickList::insert(int item, eFormulaView& formula) const
{
    formula.insertFunction(mathFunctionTable()[item].getName());
}

eConstantPickList::eConstantPickList(wxWindow* parent, wxWindowID id) : eFormulaPickList(parent, id)
{
    for (const eMathConstant& constant : theMathManager.constants())
        Append(constant.name);
}

void eConstantPickList::showHelp(int item, eColouredTextView& view) const
{
    const eMathConstant& constant = theMathManager.constants()[item];
    view.showText(constant.name + " = " + constantValueText(constant));
    view.colourRange(0, lengthOf(constant.name), toColour(theMathConstantColour));
}

void eConstantPickList::insert(int item, eFormulaView& formula) const
{
    formula.insertConstant(theMathManager.constants()[item].name);
}
