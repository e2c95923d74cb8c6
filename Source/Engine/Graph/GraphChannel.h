// One channel drawn against an axis, and the range of values that it needs.
#pragma once

#include "Engine/Store/ChannelRef.h"

struct eParamList;

/// Of a channel, or of all channels of an axis.
struct eValueRange {
    bool valid = false;
    bool isEnum = false;
    bool isBitfield = false;
    bool isArray = false;
    const eParamList* list = nullptr;  ///< points into the registry, so lasts until its next rebuild
    double divider = 1;
    double minimum = 0;
    double maximum = 100;

    /// It stays an enumeration, a bit field or an array, and keeps its list, only where the other agrees.
    void keepCommonKind(const eValueRange& other);
};

struct eGraphChannel {
    eChannelRef ref;
    bool hidden = false;

    /// The descriptor of the channel or of its alias's target; none for no channel.
    [[nodiscard]] const eLogChannel* descriptor() const;

    /// Empty for no channel.
    [[nodiscard]] wxString unitText() const;

    /// The samples' range with some headroom, widened to the descriptor's fixed range; the gauge range for a channel
    /// that was never logged. Not valid for no channel.
    [[nodiscard]] eValueRange valueRange(bool rawUnits) const;

    bool operator==(const eGraphChannel&) const = default;
};
