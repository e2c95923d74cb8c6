#include "Engine/Graph/GraphChannelList.h"

#include "Engine/Store/ChannelLists.h"

void listGraphChannels(eChoiceItemList& list, std::span<const eGraph> graphs, bool onlyWithData, bool keepAliases)
{
    for (const eGraph& graph : graphs) {
        for (const eGraphChannel& channel : graph.allChannels()) {
            const eChannelId id = channel.ref.id;
            if (!keepAliases || !isAliasId(id))
                listChannel(list, channel.ref.target(), onlyWithData);
            else if (!onlyWithData || hasListableData(id))
                list.add({channelDisplayName(id), static_cast<int>(id)});
        }
    }
}
