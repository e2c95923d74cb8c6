// A field for a channel's name, with a button that opens the channel chooser. F4 and Enter open it too.
#pragma once

#include <functional>

#include <wx/containr.h>
#include <wx/control.h>

class wxButton;
class wxTextCtrl;

class eChannelCtrl : public wxNavigationEnabled<wxControl> {
public:
    /// `onChanged` is called after a channel was picked and whenever the field loses the focus.
    eChannelCtrl(wxWindow* parent, std::function<void()> onChanged, bool offerAliases = true);
    ~eChannelCtrl() override;

    /// The owner reads and writes the field itself.
    [[nodiscard]] wxTextCtrl& text() const { return *m_text; }

    void pickChannel();

private:
    [[nodiscard]] wxSize DoGetBestSize() const override;
    void pickAndLeave();
    void notifyOwner() const;
    void onTextKillFocus(wxFocusEvent& event);

    wxTextCtrl* m_text = nullptr;
    wxButton* m_button = nullptr;
    std::function<void()> m_onChanged;
    bool m_offerAliases;
};
