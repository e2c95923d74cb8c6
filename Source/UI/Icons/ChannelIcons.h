// The pictures of channel groups and channels.
#pragma once

#include "Engine/Channels/ChannelId.h"

#include <wx/bitmap.h>

struct eChannelGroup;
struct eGroupIcon;

/// "category_other" stands in for a name that is not registered.
[[nodiscard]] wxBitmap groupIcon(const eGroupIcon& icon);

/// The group's plain icon, or its icon in a graph colour.
[[nodiscard]] wxBitmap groupIcon(const eChannelGroup& group);
[[nodiscard]] wxBitmap groupIcon(const eChannelGroup& group, int colourIndex);

/// The icon of the channel's group in the channel's colour.
[[nodiscard]] wxBitmap channelIcon(const eLogChannel& channel);

/// Aliases and constants have icons of their own.
[[nodiscard]] wxBitmap channelIcon(eChannelId id);
