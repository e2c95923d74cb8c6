// The graph log's tabs and display options as an element of the layout file.
#pragma once

#include "Engine/Graph/GraphDisplay.h"
#include "Engine/Graph/GraphTab.h"

#include <memory>

class wxXmlNode;

void writeGraphLog(wxXmlNode& element, const std::vector<std::unique_ptr<eGraphTab>>& tabs,
                   const eGraphDisplay& display);

/// At least one tab, also for an element that is none. The channel references are not yet resolved.
[[nodiscard]] std::vector<std::unique_ptr<eGraphTab>> readGraphTabs(const wxXmlNode* element);

[[nodiscard]] eGraphDisplay readGraphDisplay(const wxXmlNode& element);
