// The vector behind line crossings, track geometry and gauges.
#pragma once

#include <cmath>

struct eVector3 {
    double x = 0;
    double y = 0;
    double z = 0;

    [[nodiscard]] static constexpr eVector3 cross(const eVector3& a, const eVector3& b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    [[nodiscard]] static constexpr double dot(const eVector3& a, const eVector3& b)
    {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    [[nodiscard]] static double distance(const eVector3& a, const eVector3& b) { return (a - b).length(); }

    [[nodiscard]] double length() const { return std::sqrt(dot(*this, *this)); }

    /// 1 / length, but at most 1000, so that it is safe for the zero vector.
    [[nodiscard]] double inverseLength() const { return dot(*this, *this) > 1e-6 ? 1 / length() : 1000.0; }

    [[nodiscard]] eVector3 normalized() const { return *this * inverseLength(); }

    constexpr eVector3 operator+(const eVector3& other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr eVector3 operator-(const eVector3& other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr eVector3 operator*(double factor) const { return {x * factor, y * factor, z * factor}; }
    bool operator==(const eVector3&) const = default;
};
