// The one way to have the user name a channel. `mainWindow()` is the usual parent.
#pragma once

#include "Engine/Channels/ChannelId.h"

#include <vector>

class wxWindow;

/// A `lastSlot` that leaves out no channel.
inline constexpr int kAllSlots = 0xFFFF;

/// `kNoChannel` when cancelled. The current channel is highlighted; without one, the row labelled `presetText`.
[[nodiscard]] eChannelId chooseChannel(wxWindow* parent, eChannelId current, const wxString& presetText = {},
                                       int firstSlot = 0, int lastSlot = kAllSlots, bool allowConstants = false,
                                       bool includeAliases = true);

/// On OK, `chosen` becomes the selected channels and aliases in list order; otherwise it stays as it is.
[[nodiscard]] bool chooseChannels(wxWindow* parent, std::vector<eChannelId>& chosen, int firstSlot = 0,
                                  int lastSlot = kAllSlots, bool allowConstants = false);

/// What a typed text names: as `parseChannelText`, or else an alias, with the id that the chooser gives it.
[[nodiscard]] eChannelId parseChannelOrAlias(const wxString& text, wxString& errorText);

/// What a field shows for a channel: its display name, and nothing for `kNoChannel`.
[[nodiscard]] wxString channelFieldText(eChannelId id);
