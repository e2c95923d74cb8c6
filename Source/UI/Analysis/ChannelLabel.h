// How the analysis panes name a channel beside an axis.
#pragma once

#include <wx/colour.h>

struct eChannelRef;

/// That of the channel or of the alias's target; grey for none.
[[nodiscard]] wxColour channelGraphColour(const eChannelRef& channel);

/// The name and the unit on one line.
[[nodiscard]] wxString channelAxisTitle(const eChannelRef& channel);
