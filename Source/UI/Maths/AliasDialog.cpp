#include "UI/Maths/AliasDialog.h"

#include "Engine/Laps/LapRefresh.h"
#include "UI/Maths/EditorChecks.h"
#include "UI/Maths/EditorControls.h"
#include "UI/Widgets/ChannelCtrl.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

constexpr int kFieldWidth = 280;

}  // namespace

eAliasDialog::eAliasDialog(wxWindow* parent, int slot, bool isLocked)
    : wxDialog(parent, wxID_ANY, "Alias Editor"), m_slot(slot),
      m_name(makeField(this, theAliasManager.aliasName(slot), kFieldWidth))
{
    wxSizer* rows = makeRowGrid();
    addLabelledRow(*rows, "Name:", {m_name});
    for (int i = 0; i < kAliasChannelCount; ++i) {
        m_channels[i] = new eChannelCtrl(this, {}, false);
        m_channels[i]->text().ChangeValue(theAliasManager.aliases()[slot].channels[i]);
        m_channels[i]->text().SetMinSize(m_name->GetMinSize());
        addLabelledRow(*rows, formatText("Channel %i:", i + 1), {m_channels[i]});
    }

    auto* content = new wxBoxSizer(wxVERTICAL);
    content->Add(rows);
    content->Add(new wxStaticText(this, wxID_ANY, "The alias stands for the first of these channels that exists."), 0,
                 wxALL, kEditorBorder);
    finishEditorLayout(this, content);

    if (isLocked) {
        m_name->Disable();
        m_channels[0]->Disable();
    }
    Bind(wxEVT_BUTTON, &eAliasDialog::onOK, this, wxID_OK);
    (isLocked ? &m_channels[1]->text() : m_name)->SetFocus();
}

wxString eAliasDialog::getName() const
{
    return trimmed(m_name->GetValue());
}

eAliasChannels eAliasDialog::getAlias() const
{
    eAliasChannels names;
    std::ranges::transform(m_channels, names.begin(),
                           [](const eChannelCtrl* field) { return trimmed(field->text().GetValue()); });
    return names;
}

/// A channel that does not exist is no fault: it may be another device's.
bool eAliasDialog::validate() const
{
    eArray<wxString> problems;
    const wxString name = getName();
    if (name.empty())
        problems.push_back("Alias name can't be empty");
    else if (isNameTaken(theAliasManager.aliases(), m_slot, name, eLetterCase::Ignored))
        problems.push_back("This alias name is already taken");
    else if (m_name->IsEnabled() && findChannelByName(name) != kNoChannel)
        problems.push_back("This name belongs to a channel");
    if (name.find_first_of("'[]") != wxString::npos && m_name->IsEnabled())
        problems.push_back("Alias name cannot contain apostrophes or square brackets");

    const eAliasChannels channels = getAlias();
    const auto namesAnAlias = [](const wxString& channel) {
        return !channel.empty() && findChannelByName(channel) == kNoChannel &&
               theAliasManager.findAliasIgnoringCase(channel) >= 0;
    };
    if (channels == eAliasChannels{})
        problems.push_back("An alias needs at least one channel");
    if (std::ranges::any_of(channels, namesAnAlias))
        problems.push_back("An alias cannot stand for another alias");
    return acceptUnless(problems);
}

void eAliasDialog::onOK(wxCommandEvent& event)
{
    if (!validate())
        return;
    if (getName() != theAliasManager.aliasName(m_slot))
        theAliasManager.setName(m_slot, getName());
    if (getAlias() != theAliasManager.aliases()[m_slot].channels)
        theAliasManager.setChannels(m_slot, getAlias());
    refreshAllViews();
    event.Skip();
}
