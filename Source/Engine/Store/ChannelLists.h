// The channels that choosers and exports offer, as labels with channel ids.
#pragma once

#include "Engine/Base/ChoiceItemList.h"
#include "Engine/Channels/ChannelId.h"

/// Whether the channel has samples that are not all equal. The time slip always counts.
[[nodiscard]] bool hasListableData(eChannelId id);

/// Appends a channel or bit under its long name, unless it is internal, hidden or unnamed. A whole bit field is
/// followed by its bits.
void listChannel(eChoiceItemList& list, eChannelId id, bool onlyWithData);

/// Appends the slots from `first` up to but excluding `end` in that way, and sorts the whole list.
void listChannels(eChoiceItemList& list, int first, int end, bool onlyWithData);

/// The long names of the channels that the user has named on the device, in slot order.
[[nodiscard]] std::vector<wxString> getAllCustomChannelsIds();
