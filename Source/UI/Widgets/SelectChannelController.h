// Makes a dialog's text field and button hold a channel: typed, and taken when the focus leaves, or chosen.
#pragma once

#include "UI/Widgets/ChannelChooser.h"

#include <wx/event.h>

class wxButton;
class wxTextCtrl;

class eISelectChannelControllerListener {
public:
    virtual ~eISelectChannelControllerListener() = default;
    virtual void onChannelSelected(eChannelId id, int cookie) = 0;
};

/// Owns none of the windows.
class eSelectChannelController : public wxEvtHandler {
public:
    /// Called once. The listener may be none; it gets the cookie back.
    void init(wxWindow* window, wxTextCtrl* text, wxButton* button, eChannelId id,
              eISelectChannelControllerListener* listener, int cookie);

    /// The last channel that was picked or typed validly.
    [[nodiscard]] eChannelId id() const { return m_id; }

    void pickChannel();

    /// Takes the field's text over if it names a channel.
    void takeText();

    /// Sends no event.
    void setText(const wxString& text);

    /// Colours the field by whether this text names a channel.
    void markText(const wxString& text);

    void setRange(int lowSlot, int highSlot, const wxString& message);

    /// Unless `ok` is false already: tells the user what is wrong with the field's text, if anything, and clears `ok`.
    void validate(bool& ok, bool allowEmpty);

private:
    void select(eChannelId id);
    [[nodiscard]] wxString complaint(bool allowEmpty) const;
    void onChildFocus(wxChildFocusEvent& event);
    void onTextChanged(wxCommandEvent& event);
    void onTextKey(wxKeyEvent& event);
    void onButtonKey(wxKeyEvent& event);
    void onButton(wxCommandEvent& event);

    wxWindow* m_window = nullptr;
    wxTextCtrl* m_text = nullptr;
    wxWindow* m_lastFocus = nullptr;
    eChannelId m_id = kNoChannel;
    eISelectChannelControllerListener* m_listener = nullptr;
    int m_cookie = 0;
    int m_lowSlot = 0;
    int m_highSlot = kAllSlots;
    wxString m_rangeMessage = "Channel out of defined range.";
};
