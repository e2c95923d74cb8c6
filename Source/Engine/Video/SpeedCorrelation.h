// How well the camera's speed matches the log's when it is shifted. A lag pairs log sample i with camera sample
// i + lag; only pairs whose camera speed is plausible for a moving car count.
#pragma once

#include <optional>
#include <span>
#include <vector>

/// Metres a second, both at the camera's rate.
struct eSpeedSeries {
    std::span<const double> log;
    std::span<const double> camera;
};

/// Pearson's coefficient, summed pair by pair: 0 when a side is constant, none with fewer than 100 pairs.
[[nodiscard]] std::optional<double> correlationAtLag(const eSpeedSeries& speeds, int lag);

/// The coefficients of all lags at once, from cross-correlations by FFT.
class eCorrelationEstimates {
public:
    struct Estimate {
        double value = 0;
        double error = 0;  ///< `correlationAtLag` is no further away
    };

    explicit eCorrelationEstimates(const eSpeedSeries& speeds);

    /// None exactly where `correlationAtLag` gives none.
    [[nodiscard]] std::optional<Estimate> at(int lag) const;

private:
    /// Over some pairs, of one side's values and of their squares.
    struct Sums {
        double values = 0;
        double squares = 0;
    };

    int m_logLength;
    int m_cameraLength;
    std::vector<int> m_pairsBefore;    ///< by camera sample
    std::vector<Sums> m_cameraBefore;  ///< by camera sample
    std::vector<Sums> m_logSums;       ///< by lag, modulo the size
    std::vector<double> m_products;    ///< by lag, modulo the size
    double m_noise = 0;                ///< the rounding error of any of the sums
};
