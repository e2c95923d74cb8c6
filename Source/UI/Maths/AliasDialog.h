// Edits an alias: its name and the channels that it may stand for. OK checks and stores them.
#pragma once

#include "Engine/Maths/AliasManager.h"

#include <wx/dialog.h>

class eChannelCtrl;
class wxTextCtrl;

class eAliasDialog : public wxDialog {
public:
    /// A locked alias keeps its name and its first channel.
    eAliasDialog(wxWindow* parent, int slot, bool isLocked);

    [[nodiscard]] wxString getName() const;
    [[nodiscard]] eAliasChannels getAlias() const;

private:
    [[nodiscard]] bool validate() const;
    void onOK(wxCommandEvent& event);

    int m_slot;
    wxTextCtrl* m_name;
    std::array<eChannelCtrl*, kAliasChannelCount> m_channels{};
};
