#include "UI/Widgets/ChannelChooser.h"

#include "Engine/Maths/AliasManager.h"
#include "UI/Icons/IconEntry.h"
#include "UI/Widgets/ChooseChannelDialog.h"

#include <utility>

namespace {

const wxSize kChooserSize(400, 600);

/// The registry's stand-in for a channel that is gone.
constexpr eChannelId kDeletedChannel = 3;

bool runChooser(eChooseChannelDialog& dialog, const wxString& preselect)
{
    const bool darkIconsAllowed = std::exchange(theDarkIconsAllowed, false);
    dialog.updateList(preselect);
    const int result = dialog.ShowModal();
    theDarkIconsAllowed = darkIconsAllowed;
    return result == wxID_OK;
}

}  // namespace

eChannelId chooseChannel(wxWindow* parent, eChannelId current, const wxString& presetText, int firstSlot, int lastSlot,
                         bool allowConstants, bool includeAliases)
{
    eChooseChannelDialog dialog(parent, firstSlot, lastSlot, allowConstants, false, includeAliases, kChooserSize);
    const bool hasCurrent = current != kEmptyChannel && current != kDeletedChannel && current != kNoChannel;
    return runChooser(dialog, hasCurrent ? channelDisplayName(current) : presetText) ? dialog.selectedId() : kNoChannel;
}

bool chooseChannels(wxWindow* parent, std::vector<eChannelId>& chosen, int firstSlot, int lastSlot, bool allowConstants)
{
    eChooseChannelDialog dialog(parent, firstSlot, lastSlot, allowConstants, true, true, kChooserSize);
    if (!runChooser(dialog, {}))
        return false;
    chosen = dialog.selectedIds();
    return true;
}

eChannelId parseChannelOrAlias(const wxString& text, wxString& errorText)
{
    const eChannelId id = parseChannelText(text, errorText);
    const int alias = id == kNoChannel ? theAliasManager.findAlias(text) : -1;
    if (alias < 0)
        return id;
    errorText.clear();
    return makeAliasId(alias);
}

wxString channelFieldText(eChannelId id)
{
    return id == kNoChannel ? wxString() : channelDisplayName(id, true);
}
