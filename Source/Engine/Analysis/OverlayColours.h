// The scale on which the track overlay shows its colour channel.
#pragma once

#include "Engine/Base/Rgb.h"
#include "Engine/Channels/LogChannel.h"

class eChannelReader;
struct eOverlayLaps;

/// Of a line or bar that shows no channel, and of a value on an empty scale.
inline constexpr eRgb kUncolouredTrack{88, 88, 88};
inline constexpr eRgb kNoValueColour{119, 119, 119};

struct eOverlayColours {
    int rawMin = 0;
    int rawMax = 0;
    eScaling scaling;
    eColourBehaviour behaviour = eColourBehaviour::None;

    /// Without a channel, without samples, and for a channel that never changes.
    [[nodiscard]] bool isEmpty() const { return rawMin == rawMax; }

    /// The physical width of the range.
    [[nodiscard]] double colourRangeSpan() const { return scaling.toPhysical(rawMax) - scaling.toPhysical(rawMin); }
    [[nodiscard]] eRgb colourForValue(int raw) const;
};

/// Over the frames of the laps, which must exist; symmetric about 0 for a channel that asks for it.
[[nodiscard]] eOverlayColours computeColourRange(eChannelReader& reader, const eOverlayLaps& laps);

/// Moves both ends outward to round physical values.
[[nodiscard]] eOverlayColours widenColourRange(eOverlayColours colours);
