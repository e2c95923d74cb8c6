// What the user has chosen for a scatter plot.
#pragma once

#include "Engine/Graph/GraphAxis.h"

/// The values are stored in layouts.
enum class eLegendPlacement { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3, Off = 4 };

struct eScatterAxis {
    eChannelRef channel;
    bool autoscale = true;
    double min = eGraphAxis::kAutomaticMin;
    double max = eGraphAxis::kAutomaticMax;

    /// The graph log's axis with these limits. It holds no channel while the reference leads to none.
    [[nodiscard]] eGraphAxis graphAxis() const;

    /// A limit that is not set, or beyond all numbers, is automatic.
    [[nodiscard]] eValueRange valueRange(bool toRaw) const;

    bool operator==(const eScatterAxis&) const = default;
};

struct eScatterSettings {
    static constexpr int kMinPointSize = 1;
    static constexpr int kMaxPointSize = 5;
    static constexpr int kMaxTraceWidth = 5;
    static constexpr int kMaxTraceLength = 25;

    eScatterAxis x;
    eScatterAxis y;
    eScatterAxis colour;
    int pointSize = 3;     ///< a marker's radius, in pixels
    int traceWidth = 3;    ///< 0 for no trace
    int traceLength = 15;  ///< in cursor positions
    eLegendPlacement legendPlacement = eLegendPlacement::TopLeft;

    bool operator==(const eScatterSettings&) const = default;
};
