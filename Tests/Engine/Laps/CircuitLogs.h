// Logs of a car driven round circuits of varied shapes at the limit of its grip, whose every passage over a line is
// known exactly: the receiver's fixes come ten times a second with noise of their own, the logger holds each for its
// 25 Hz frames, and a speed channel runs beside them.
#pragma once

#include "LapTesting.h"

#include <array>
#include <cstdint>
#include <vector>

constexpr double kKmhPerMetreASecond = 3.6;

/// A car that is driven round a closed route at the limit, lap after lap.
class eCircuitCar {
public:
    explicit eCircuitCar(eRoute route);

    [[nodiscard]] double lapSeconds() const { return m_seconds.back(); }
    [[nodiscard]] double length() const { return m_length; }

    /// Seconds from the start of the route, on through the laps.
    [[nodiscard]] double secondsAt(double distance) const
    {
        const double laps = std::floor(distance / m_length);
        const double within = (distance - laps * m_length) / m_step;
        const auto i = std::min(static_cast<std::size_t>(within), m_seconds.size() - 2);
        return laps * lapSeconds() + m_seconds[i] + (m_seconds[i + 1] - m_seconds[i]) * (within - i);
    }

    /// The distance and the speed at that many seconds from the start of the route.
    [[nodiscard]] std::pair<double, double> stateAt(double seconds) const
    {
        const double laps = std::floor(seconds / lapSeconds());
        const double within = seconds - laps * lapSeconds();
        const auto next = std::upper_bound(m_seconds.begin(), m_seconds.end(), within);
        const auto i = std::clamp<std::size_t>(next - m_seconds.begin(), 1, m_seconds.size() - 1) - 1;
        const double share = (within - m_seconds[i]) / (m_seconds[i + 1] - m_seconds[i]);
        return {laps * m_length + (i + share) * m_step, m_speeds[i] + (m_speeds[i + 1] - m_speeds[i]) * share};
    }

private:
    static constexpr double kStep = 0.05;  // m

    [[nodiscard]] double curvatureAt(double distance) const
    {
        for (const eRoutePiece& piece : m_route) {
            if (distance < piece.length)
                return piece.curvature;
            distance -= piece.length;
        }
        return m_route.back().curvature;
    }

    eRoute m_route;
    double m_length = 0;
    double m_step = 0;
    std::vector<double> m_speeds;   ///< m/s at each step
    std::vector<double> m_seconds;  ///< from the start of the route to each step
};

enum class eNoise { None, White, Drifting };

struct eCircuit {
    const char* name;
    eRoute route;
    double line;  ///< metres from the route's start
    eGpsPoint origin;
};

/// A rectangle of four eased right turns, whose first straight is `first` metres and second `second`.
[[nodiscard]] eRoute rectangle(double first, double second, const std::array<double, 4>& radii);

/// A stadium, a figure of eight, a street circuit with slow corners next to the line and a fast oval.
[[nodiscard]] std::vector<eCircuit> circuits();

/// Close to normal, with a standard deviation of 1.
[[nodiscard]] double normalNoise(std::uint32_t stream, int index);

/// How the log of a circuit is driven and recorded.
struct eCircuitLog {
    int laps = 6;
    eNoise noise = eNoise::White;
    std::uint32_t seed = 1;
    bool withSpeed = true;
    bool speedWithFixes = true;  ///< the receiver's speed, held with each fix; else one sampled in each frame
    double lead = 150;           ///< m driven before the first crossing
    double runOut = 150;         ///< and after the last
    int pitLap = -1;             ///< the lap in which the car stands
    double pitAt = 0.4;          ///< share of the lap where it stands
    double pitSeconds = 0;
    double pitRamp = 0;         ///< seconds over which it brakes to a stop, and as many to speed up again
    std::vector<int> dropLaps;  ///< laps whose start crossing the receiver loses, holding its last fix
    double dropSeconds = 3;
};

struct eDrivenCircuit {
    eDrive drive;                 ///< places the line
    std::vector<double> passes;   ///< seconds of the log at each true pass over the line
    double standsBeforeLine = 0;  ///< m, with a pit stop
};

/// Puts the log into the store and finds its laps as a load does, before any start line is placed.
eDrivenCircuit driveCircuit(const eCircuit& circuit, const eCircuitCar& car, const eCircuitLog& log);
