#include "UI/Icons/ChannelIcons.h"

#include "Engine/Channels/LogMap.h"
#include "UI/Icons/IconRegistry.h"

wxBitmap groupIcon(const eGroupIcon& icon)
{
    const wxString name = theIconRegistry.contains(icon.name) ? icon.name : wxString(kOtherCategoryIcon);
    eIconEntry* entry = theIconRegistry.find(name);
    if (!entry || icon.colourIndex == eGroupIcon::kPlain || entry->swatches().empty())
        return theIconRegistry.getBitmap(name);

    const std::vector<wxBitmap>& swatches = entry->swatches();
    const auto index = static_cast<std::size_t>(icon.colourIndex);
    return swatches[index < swatches.size() ? index : 0];
}

wxBitmap groupIcon(const eChannelGroup& group)
{
    return groupIcon(eGroupIcon{group.iconName});
}

wxBitmap groupIcon(const eChannelGroup& group, int colourIndex)
{
    return groupIcon(group.icon(colourIndex));
}

wxBitmap channelIcon(const eLogChannel& channel)
{
    const std::vector<eChannelGroup>& groups = theLogMap.groups();
    if (channel.groupIndex < groups.size())
        return groupIcon(groups[channel.groupIndex], channel.colourIndex);
    return groupIcon(eGroupIcon{kOtherCategoryIcon, channel.colourIndex});
}

wxBitmap channelIcon(eChannelId id)
{
    if (isAliasId(id))
        return theIconRegistry.getBitmap("aliasIcon");
    if (isConstantId(id))
        return theIconRegistry.getBitmap("mathConstant");
    return channelIcon(theLogMap.channel(id));
}
