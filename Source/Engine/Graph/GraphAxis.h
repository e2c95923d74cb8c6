// A value axis with the channels drawn against it.
#pragma once

#include "Engine/Graph/GraphChannel.h"

#include <limits>
#include <vector>

struct eGraphAxis {
    /// Exactly these values mean that a limit is not set.
    static constexpr double kAutomaticMin = std::numeric_limits<double>::min();
    static constexpr double kAutomaticMax = std::numeric_limits<double>::max();

    static constexpr int kMaxVisibleChannels = 32;

    eGraphAxis() = default;
    explicit eGraphAxis(const wxString& unit) : unitName(unit) {}

    std::vector<eGraphChannel> channels;
    double min = kAutomaticMin;
    double max = kAutomaticMax;
    double scale =
        1;  ///< the least divider that the axis reports while it is not autoscaled; its channels' may be larger
    bool autoscale = true;
    wxString unitName = "empty";

    /// Autoscaled, the union of the channels' ranges; else the limits, in raw units those of the first channel. It is
    /// an enumeration, bit field or array only where all channels agree.
    [[nodiscard]] eValueRange valueRange(bool toRaw) const;

    /// Over the channels' descriptors: the finest resolution, and the limits of what their types can express.
    [[nodiscard]] double maxDivider() const;
    [[nodiscard]] double maxDisplayMax() const;
    [[nodiscard]] double minDisplayMin() const;

    [[nodiscard]] int channelCount() const { return static_cast<int>(channels.size()); }
    [[nodiscard]] int visibleChannelCount() const { return std::min(channelCount(), kMaxVisibleChannels); }

    void resolveChannels();
    void resolveChannelsByName();

    bool operator==(const eGraphAxis&) const = default;
};
