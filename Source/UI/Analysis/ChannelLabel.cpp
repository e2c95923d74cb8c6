#include "UI/Analysis/ChannelLabel.h"

#include "Engine/Channels/LogMap.h"
#include "Engine/Store/ChannelReader.h"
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

std::pair<double, double> channelDisplayRange(const eChannelRef& channel)
{
    if (channel.target() == kNoChannel)
        return {0, 0};
    const eChannelReader reader(channel.id);
    const eRawRange raw = reader.displayRawRange();
    return std::minmax({reader.channel().rawToPhysical(raw.minimum), reader.channel().rawToPhysical(raw.maximum)});
}
