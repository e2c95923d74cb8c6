// How the analysis panes present a channel along an axis.
#pragma once

#include <utility>

#include <wx/colour.h>

struct eChannelRef;

/// That of the channel or of the alias's target; grey for none.
[[nodiscard]] wxColour channelGraphColour(const eChannelRef& channel);

/// The name and the unit on one line.
[[nodiscard]] wxString channelAxisTitle(const eChannelRef& channel);

/// The physical ends of its display range, the lower first; both 0 for none.
[[nodiscard]] std::pair<double, double> channelDisplayRange(const eChannelRef& channel);
