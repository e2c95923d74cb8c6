// The points of a scatter plot: one for each frame, at the raw values of two channels and coloured by a third.
#pragma once

#include "Engine/Analysis/CursorTicks.h"
#include "Engine/Analysis/ScatterSettings.h"
#include "Engine/Base/Rgb.h"
#include "Engine/Channels/LogChannel.h"

#include <array>

/// The range of one axis, between two different whole raw values.
struct eScatterScale {
    double rawStart = 0;  ///< at the low end; above `rawEnd` for a channel with a negative multiplier
    double rawEnd = 1;
    eScaling scaling;
    bool hasData = false;  ///< a channel without samples reads 0

    [[nodiscard]] static eScatterScale of(const eScatterAxis& axis);

    [[nodiscard]] double minimum() const { return scaling.toPhysical(rawStart); }
    [[nodiscard]] double maximum() const { return scaling.toPhysical(rawEnd); }

    /// 0 at the low end and 1 at the high end.
    [[nodiscard]] double fractionOf(int raw) const { return (raw - rawStart) / (rawEnd - rawStart); }
    [[nodiscard]] bool contains(int raw) const
    {
        return raw >= std::min(rawStart, rawEnd) && raw <= std::max(rawStart, rawEnd);
    }
};

struct eScatterPoint {
    int tick = 0;
    int x = 0;
    int y = 0;
    std::uint8_t colourIndex = 0;  ///< into the plot's palette
    bool ofComparedLap = false;
};

/// Holds nothing that points into the store.
struct eScatterPlot {
    static constexpr int kPaletteSize = 240;

    eScatterScale x;
    eScatterScale y;
    eScatterScale colour;
    std::array<eRgb, kPaletteSize> palette;
    bool comparesLaps = false;

    /// Those within the axes, in time order; the compared lap's come first, and so lie underneath.
    std::vector<eScatterPoint> points;

    /// The first of the points that look nearest to a place, given in fractions of the axes, in a frame whose height is
    /// `aspect` times its width. None without points.
    [[nodiscard]] std::optional<eScatterPoint> findNearestPoint(double xFraction, double yFraction,
                                                                double aspect) const;
};

/// Over all logs or the two compared laps, without what is excluded or outside the graph log's selection.
[[nodiscard]] eScatterPlot computeScatterPlot(const eScatterSettings& settings,
                                              const std::optional<eFrameRange>& selectionSteps);

/// Where the graph log's cursor has to stand to read the point.
[[nodiscard]] double graphPositionOf(const eScatterPoint& point);
