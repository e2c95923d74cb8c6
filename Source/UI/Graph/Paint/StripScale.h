// The mapping of the strips and of the excluded ranges, in which a whole number of units fills the plot exactly.
#pragma once

#include "Engine/Base/Saturate.h"
#include "UI/Graph/Paint/GraphView.h"
#include "UI/Theme/Scale.h"

/// The view must have a plot. Coordinates are the canvas's.
class eStripScale {
public:
    /// With `unitsPerPosition`, it counts in finer units than the x axis.
    explicit eStripScale(const eGraphView& view, int unitsPerPosition = 1)
        : m_width(view.plotWidth()), m_first(static_cast<double>(view.firstVisibleTick()) * unitsPerPosition),
          m_visible(std::floor(m_width / view.zoom * unitsPerPosition))
    {
    }

    [[nodiscard]] double first() const { return m_first; }
    [[nodiscard]] double end() const { return m_first + m_visible; }

    /// Kept between the plot's edges.
    [[nodiscard]] int xOf(double place) const
    {
        return m_left + truncateToInt(std::clamp(place - m_first, 0.0, m_visible) * m_width / m_visible);
    }

    [[nodiscard]] double placeAt(int x) const { return m_first + (x - m_left) * m_visible / m_width; }

private:
    int m_left = scaledAxisAreaWidth();
    int m_width;
    double m_first;
    double m_visible;
};
