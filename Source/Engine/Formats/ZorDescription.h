// A ZOR model's description file, Xml/<model>/log.xml: the variables of its record, in order.
#pragma once

#include "Engine/Channels/LogChannel.h"
#include "Engine/Formats/ZorModel.h"

#include <optional>
#include <vector>

class wxXmlNode;

/// Where a channel's samples lie in a frame, and where they go.
struct eZorFrameChannel {
    int offset = 0;  ///< of the first element
    int bitShift = 0;
    int bitWidth = 0;  ///< 0 for the whole element
    bool isByte = true;
    bool isSigned = false;
    bool isPercent7 = false;  ///< 127 stands for 100
    int slot = 0;
    int count = 1;  ///< samples in each frame; 0 also for a channel that does not fit the frame

    [[nodiscard]] int elementBytes() const { return isByte ? 1 : 2; }
    [[nodiscard]] int elementBits() const { return 8 * elementBytes(); }
};

struct eZorVariable {
    eLogChannel channel;
    eZorFrameChannel place;
};

using eZorDescription = std::vector<eZorVariable>;

[[nodiscard]] wxString zorDescriptionPath(eZorModel model);

/// The variables of the root's last "frameData", or none without one. Warns about those that cannot be read as they
/// are described, and changes nothing.
[[nodiscard]] std::optional<eZorDescription> readZorDescription(const wxXmlNode& root, eZorModel model);

/// The same from the model's file; none also when that cannot be read.
[[nodiscard]] std::optional<eZorDescription> loadZorDescription(eZorModel model);

/// Rebuilds the registry with the described channels, and returns their places with the slots that they got.
[[nodiscard]] std::vector<eZorFrameChannel> publishZorDescription(const eZorDescription& description);
