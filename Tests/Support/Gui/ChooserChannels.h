// A few channels and an alias to choose from.
#pragma once

#include "Engine/Channels/LogMap.h"
#include "Engine/Maths/AliasManager.h"
#include "Support/Gui/Windows.h"
#include "Support/TestChannels.h"

/// Leaves only an10, an2, ecu.map, ecu.rpm, rpm and @SPEED to be listed, each labelled with its name.
inline void declareChooserChannels()
{
    const std::vector<eTestChannel> channels = {{"an10"}, {"an2"}, {"ecu.map"}, {"ecu.rpm"}, {"rpm"}};
    declareChannels(channels);
    for (int slot = 0; slot < theLogMap.channelCount(); ++slot)
        theLogMap.channel(slot).hidden = true;
    for (const eTestChannel& declared : channels) {
        eLogChannel& channel = theLogMap.channel(testChannelId(declared.name));
        channel.hidden = false;
        channel.longName = declared.name;
    }
    theAliasManager.addAlias("@SPEED", {"an2"});
}

/// Has the next chooser searched for the text and closed with OK.
inline void chooseNext(const wxString& search)
{
    onNextDialog([search](wxDialog& chooser) {
        typeText(search);
        pressButton(chooser, wxID_OK);
    });
}
