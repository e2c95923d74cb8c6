#include "UI/Analysis/ChannelLabel.h"

#include "Engine/Channels/LogMap.h"
#include "Engine/Store/ChannelRef.h"
#include "UI/Theme/Colours.h"

wxColour channelGraphColour(const eChannelRef& channel)
{
    constexpr eRgb kNoChannelColour{160, 160, 160};
    const eChannelId id = channel.target();
    return id == kNoChannel ? toColour(kNoChannelColour) : graphColour(theLogMap.channel(id).colourIndex);
}

wxString channelAxisTitle(const eChannelRef& channel)
{
    wxString title = channel.labelWithUnit();
    title.Replace("\n", "");
    return title;
}
