// Channel definitions for tests of the registry itself, which say exactly what goes into it.
#pragma once

#include "Engine/Channels/LogMap.h"

/// A channel whose four names are all `name`.
inline eLogChannel definition(const wxString& name, const wxString& type = "u16")
{
    eLogChannel channel;
    channel.init(name, name, {}, type, 1, 1, 0, false);
    return channel;
}

inline eChannelGroup groupOf(const wxString& name, const wxString& prefix, const std::vector<eLogChannel>& channels)
{
    eChannelGroup group(name, prefix);
    for (const eLogChannel& channel : channels)
        group.addChannel(channel);
    return group;
}

inline void rebuildRegistry(const std::vector<eChannelGroup>& groups, const std::vector<eParamList>& lists = {})
{
    theLogMap.clear();
    for (const eParamList& list : lists)
        theLogMap.addParamList(list);
    for (const eChannelGroup& group : groups)
        theLogMap.addGroup(group);
    theLogMap.finishLoading();
}
