// How all graph logs draw their traces. The layout file stores it.
#pragma once

/// The values are stored in files.
enum class eMarkerStyle { Line = 0, Markers = 1, LineAndMarkers = 2 };

struct eGraphDisplay {
    static constexpr int kMinLineWidth = 1;
    static constexpr int kMaxLineWidth = 6;
    static constexpr int kMarkerStyleCount = 3;

    int lineWidth = 2;
    eMarkerStyle markerStyle = eMarkerStyle::Line;
    bool drawGrid = true;
    bool commonAxis = true;

    bool operator==(const eGraphDisplay&) const = default;
};

inline eGraphDisplay theGraphDisplay;
