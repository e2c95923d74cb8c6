// Points and boxes of a map's plane: metres, x to the east and y to the north.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

struct ePlanePoint {
    double x = 0;
    double y = 0;

    [[nodiscard]] constexpr double dot(ePlanePoint other) const { return x * other.x + y * other.y; }

    /// Positive when `other` points to the left of this vector.
    [[nodiscard]] constexpr double cross(ePlanePoint other) const { return x * other.y - y * other.x; }

    [[nodiscard]] double length() const { return std::sqrt(dot(*this)); }
    [[nodiscard]] double distanceTo(ePlanePoint other) const { return (other - *this).length(); }
    [[nodiscard]] bool isFinite() const { return std::isfinite(x) && std::isfinite(y); }

    /// The zero vector stays zero.
    [[nodiscard]] ePlanePoint normalized() const { return length() > 0 ? *this * (1 / length()) : ePlanePoint(); }

    constexpr ePlanePoint operator+(ePlanePoint other) const { return {x + other.x, y + other.y}; }
    constexpr ePlanePoint operator-(ePlanePoint other) const { return {x - other.x, y - other.y}; }
    constexpr ePlanePoint operator*(double factor) const { return {x * factor, y * factor}; }
    bool operator==(const ePlanePoint&) const = default;
};

/// A bounding box. While it is empty, its size and centre are zero.
struct ePlaneBox {
    ePlanePoint minimum = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    ePlanePoint maximum = {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};

    [[nodiscard]] bool isEmpty() const { return maximum.x < minimum.x; }
    [[nodiscard]] double width() const { return isEmpty() ? 0 : maximum.x - minimum.x; }
    [[nodiscard]] double height() const { return isEmpty() ? 0 : maximum.y - minimum.y; }
    [[nodiscard]] ePlanePoint centre() const { return (minimum + maximum) * 0.5; }

    /// Widens the box to hold the point, unless that is not finite.
    void add(ePlanePoint point)
    {
        if (!point.isFinite())
            return;
        minimum = {std::min(minimum.x, point.x), std::min(minimum.y, point.y)};
        maximum = {std::max(maximum.x, point.x), std::max(maximum.y, point.y)};
    }

    bool operator==(const ePlaneBox&) const = default;
};
