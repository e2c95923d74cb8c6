// The channels of a graph layout, as the exports offer them.
#pragma once

#include "Engine/Base/ChoiceItemList.h"
#include "Engine/Graph/Graph.h"

#include <span>

/// Appends the listable channels (see `listChannel`) in the order of the graphs, once for each time they occur. An
/// alias is listed as its target, or with `keepAliases` under its own name and id.
void listGraphChannels(eChoiceItemList& list, std::span<const eGraph> graphs, bool onlyWithData, bool keepAliases);
