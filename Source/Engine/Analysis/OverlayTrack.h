// The reference track as the overlay draws it: projected once, and coloured by the laps that passed along it.
#pragma once

#include "Engine/Base/Rgb.h"
#include "Engine/Track/Plane.h"

#include <optional>
#include <vector>

class eChannelReader;
struct eOverlayColours;
struct eOverlayLaps;

struct eOverlayPoint {
    std::optional<ePlanePoint> position;  ///< in the local plane; none without a fix
    double distance = 0;                  ///< centimetres along the track

    /// Of the piece that ends here.
    eRgb baseColour;
    eRgb compareColour;
};

/// A lap passes a point when it has covered the same share of its own distance as the track has there.
class eOverlayTrack {
public:
    /// Marks and labels need a direction, which fewer points do not give. They take it over as many.
    static constexpr int kFewestPoints = 3;

    eOverlayTrack() = default;
    eOverlayTrack(eChannelReader& colourReader, const eOverlayColours& colours, const eOverlayLaps& laps);

    [[nodiscard]] const std::vector<eOverlayPoint>& points() const { return m_points; }
    [[nodiscard]] int pointCount() const { return static_cast<int>(m_points.size()); }
    [[nodiscard]] const std::vector<int>& segmentStarts() const { return m_segmentStarts; }
    [[nodiscard]] int segmentMiddle(int segment) const;

    /// The unit vector to the right of the way from `lookBack` points earlier; zero where that is not known.
    [[nodiscard]] ePlanePoint rightAt(int point, int lookBack) const;

    /// The first point with a fix that the lap has not reached at the tick; none outside the lap.
    [[nodiscard]] std::optional<int> pointOfLapAt(int lap, int tick) const;

    /// Within the lap, which must exist.
    [[nodiscard]] int tickOfLapAt(int lap, int point) const;

private:
    void project();
    void colour(eChannelReader& reader, const eOverlayColours& colours, const eOverlayLaps& laps);
    [[nodiscard]] bool isClosed() const;

    std::vector<eOverlayPoint> m_points;
    std::vector<int> m_segmentStarts;
};
