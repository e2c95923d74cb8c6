#include "UI/Widgets/ChannelCtrl.h"

#include "Engine/Store/ChannelRef.h"
#include "UI/Theme/Scale.h"
#include "UI/Theme/WindowTools.h"
#include "UI/Widgets/ChannelChooser.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {

constexpr int kFieldHeight = 25;
constexpr int kBorder = 5;

}  // namespace

eChannelCtrl::eChannelCtrl(wxWindow* parent, std::function<void()> onChanged, bool offerAliases)
    : m_onChanged(std::move(onChanged)), m_offerAliases(offerAliases)
{
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL);
    m_text = new wxTextCtrl(this, wxID_ANY, {}, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTE_PROCESS_ENTER);
    m_button = new wxButton(this, wxID_ANY, "...", wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxBU_EXACTFIT);
    wxSize buttonSize = scaledSize({kFieldHeight, kFieldHeight});
    buttonSize.IncTo(m_button->GetBestSize());
    m_button->SetMinSize(buttonSize);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_text, 1, wxEXPAND | wxLEFT | wxTOP | wxBOTTOM, kBorder);
    sizer->Add(m_button, 0, wxEXPAND | wxRIGHT | wxTOP | wxBOTTOM, kBorder);
    SetSizer(sizer);
    Layout();

    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { pickChannel(); });
    Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { pickAndLeave(); });
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_F4)
            pickAndLeave();
        else
            event.Skip();
    });
    m_text->Bind(wxEVT_KILL_FOCUS, &eChannelCtrl::onTextKillFocus, this);
}

eChannelCtrl::~eChannelCtrl()
{
    // The field may lose the focus as it is destroyed, when the owner is half gone.
    m_text->Unbind(wxEVT_KILL_FOCUS, &eChannelCtrl::onTextKillFocus, this);
}

wxSize eChannelCtrl::DoGetBestSize() const
{
    return GetSizer() ? GetSizer()->GetMinSize() : wxSize(0, 0);
}

void eChannelCtrl::pickChannel()
{
    eChannelRef ref = eChannelRef::fromName(m_text->GetValue());
    const eChannelId chosen = chooseChannel(mainWindow(), ref.id, ref.name, 0, kAllSlots, false, m_offerAliases);
    if (chosen == kNoChannel)
        return;
    ref.setId(chosen);
    ref.resolveByName();
    m_text->SetValue(ref.name);
    notifyOwner();
}

void eChannelCtrl::pickAndLeave()
{
    pickChannel();
    m_button->SetFocus();
}

void eChannelCtrl::notifyOwner() const
{
    if (m_onChanged && !GetParent()->IsBeingDeleted())
        m_onChanged();
}

void eChannelCtrl::onTextKillFocus(wxFocusEvent& event)
{
    notifyOwner();
    event.Skip();
}
