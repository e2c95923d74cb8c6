// Graph tabs for tests of what reads one.
#pragma once

#include "Engine/Graph/GraphTab.h"

/// One graph for each of the channels or aliases, in that order.
[[nodiscard]] inline eGraphTab tabShowing(const std::vector<wxString>& names)
{
    eGraphTab tab;
    for (const wxString& name : names) {
        eGraph graph;
        graph.addChannel({eChannelRef::fromName(name)});
        tab.addGraph(graph);
    }
    return tab;
}
