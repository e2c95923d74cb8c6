#include "UI/Widgets/SelectChannelController.h"

#include "Engine/Base/Notifier.h"
#include "UI/Theme/Colours.h"
#include "UI/Theme/WindowTools.h"

#include <utility>

#include <wx/button.h>
#include <wx/textctrl.h>

namespace {

/// A field of a channel that exists is a field of the scheme; one of no channel is light red in either.
constexpr eSchemeColour kValidBackground{kControlBackground.dark, {255, 255, 255}};
constexpr eRgb kInvalidBackground{255, 176, 176};
constexpr eRgb kInvalidText{0, 0, 0};

eChannelId parseQuietly(const wxString& text)
{
    wxString ignored;
    return parseChannelOrAlias(text, ignored);
}

void markField(wxTextCtrl* field, bool valid)
{
    if (valid)
        setWindowColours(field, kValidBackground());
    else
        setWindowColours(field, toColour(kInvalidBackground), toColour(kInvalidText));
    field->Refresh();
}

}  // namespace

void eSelectChannelController::init(wxWindow* window, wxTextCtrl* text, wxButton* button, eChannelId id,
                                    eISelectChannelControllerListener* listener, int cookie)
{
    text->ChangeValue(channelFieldText(id));
    m_window = window;
    m_text = text;
    m_lastFocus = window;
    m_id = id;
    m_listener = listener;
    m_cookie = cookie;

    window->Bind(wxEVT_CHILD_FOCUS, &eSelectChannelController::onChildFocus, this);
    text->Bind(wxEVT_TEXT, &eSelectChannelController::onTextChanged, this);
    text->Bind(wxEVT_CHAR_HOOK, &eSelectChannelController::onTextKey, this);
    button->Bind(wxEVT_BUTTON, &eSelectChannelController::onButton, this);
    button->Bind(wxEVT_CHAR_HOOK, &eSelectChannelController::onButtonKey, this);
}

void eSelectChannelController::pickChannel()
{
    const eChannelId chosen = chooseChannel(mainWindow(), m_id, {}, m_lowSlot, m_highSlot);
    if (chosen == kNoChannel)
        return;
    m_text->ChangeValue(channelFieldText(chosen));
    markField(m_text, true);
    select(chosen);
}

void eSelectChannelController::takeText()
{
    if (const eChannelId typed = parseQuietly(m_text->GetValue()); typed != kNoChannel)
        select(typed);
}

void eSelectChannelController::select(eChannelId id)
{
    m_id = id;
    if (m_listener)
        m_listener->onChannelSelected(id, m_cookie);
}

void eSelectChannelController::setText(const wxString& text)
{
    m_text->ChangeValue(text);
    markText(text);
}

void eSelectChannelController::markText(const wxString& text)
{
    markField(m_text, parseQuietly(text) != kNoChannel);
}

void eSelectChannelController::setRange(int lowSlot, int highSlot, const wxString& message)
{
    m_lowSlot = lowSlot;
    m_highSlot = highSlot;
    m_rangeMessage = message;
}

wxString eSelectChannelController::complaint(bool allowEmpty) const
{
    const wxString text = m_text->GetValue();
    if (text.empty())
        return allowEmpty ? "" : "Please specify channel name.";

    wxString error;
    const eChannelId id = parseChannelOrAlias(text, error);
    if (id == kNoChannel)
        return error;
    const bool hasSlot = !isAliasId(id) && !isConstantId(id);
    return hasSlot && (channelSlot(id) < m_lowSlot || channelSlot(id) > m_highSlot) ? m_rangeMessage : wxString();
}

void eSelectChannelController::validate(bool& ok, bool allowEmpty)
{
    const wxString message = ok ? complaint(allowEmpty) : wxString();
    if (message.empty())
        return;
    showMessageBox(message);
    m_text->SetFocus();
    ok = false;
}

void eSelectChannelController::onChildFocus(wxChildFocusEvent& event)
{
    if (std::exchange(m_lastFocus, event.GetWindow()) == m_text && m_lastFocus != m_text)
        takeText();
    event.Skip();
}

void eSelectChannelController::onTextChanged(wxCommandEvent& /*event*/)
{
    markText(m_text->GetValue());
}

void eSelectChannelController::onTextKey(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_F4)
        pickChannel();
    else
        event.Skip();
}

void eSelectChannelController::onButtonKey(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_RETURN && event.ControlDown()) {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        m_window->ProcessWindowEvent(ok);
    } else {
        onTextKey(event);
    }
}

void eSelectChannelController::onButton(wxCommandEvent& /*event*/)
{
    pickChannel();
}
