// What the x axis of the graph log stands for, and how its positions become ticks and pixels.
#pragma once

#include "Engine/Store/DistanceTable.h"

/// The store's lap comparison, as far as it decides what the x axis shows.
struct eLapComparison {
    bool active = false;
    bool byDistance = false;  ///< never set unless `active`
    int baseLap = 0;
    int comparedLap = 0;
    int lapOffset = 0;

    /// Not active while one of the two laps does not exist.
    [[nodiscard]] static eLapComparison current();

    bool operator==(const eLapComparison&) const = default;
};

/// A channel is drawn once over the whole log, or once for each lap of a comparison.
enum class eLapPassKind { BaseLap, ComparedLap, WholeLog };

/// The ticks of one such pass under a view. On the distance axis the compared lap is stretched to the base lap's
/// length, except in a drag project.
class eLapPass {
public:
    /// `firstPosition` lies at the plot's left edge, and `zoom` is in pixels for each unit of the x axis.
    eLapPass(eLapPassKind kind, const eLapComparison& comparison, int firstPosition, double zoom);

    [[nodiscard]] eLapPassKind kind() const { return m_kind; }

    /// Only the ticks from `startTick` up to `endTick` belong to the pass.
    [[nodiscard]] int startTick() const { return m_startTick; }
    [[nodiscard]] int endTick() const { return m_endTick; }

    /// The tick at a position of the x axis, at most the pass's last.
    [[nodiscard]] int tickAt(int position) const;

    /// Whether positions are distances, read from the store's table.
    [[nodiscard]] bool isByDistance() const { return m_distances != nullptr; }

    /// Pixels from the plot's left edge.
    [[nodiscard]] double xOf(int tick) const
    {
        return (static_cast<double>(m_distances ? (*m_distances)[tick] : tick) - m_leftEdge) * m_pixelsPerUnit;
    }

    bool operator==(const eLapPass&) const = default;

private:
    eLapPassKind m_kind;
    int m_startTick = 0;
    int m_endTick = 0;
    const eDistanceTable* m_distances = nullptr;  ///< none on the time axis

    // The unit is a tick, or a millimetre with `m_distances`.
    double m_origin = 0;
    double m_unitsPerPosition = 1;
    double m_leftEdge = 0;
    double m_pixelsPerUnit = 1;
};
