#include "Engine/Video/SpeedCorrelation.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <complex>

#include <kissfft.hh>

namespace {

constexpr int kMinPairs = 100;
constexpr double kLowSpeed = 5;
constexpr double kHighSpeed = 80;

/// Of a cross-correlation by FFT, relative to the product of the two norms; with a wide margin.
constexpr double kRelativeNoise = 1e-13;
constexpr double kLeastError = 1e-9;

using eComplex = std::complex<double>;
using eSignal = std::vector<eComplex>;

bool isUsable(double cameraSpeed)
{
    return cameraSpeed > kLowSpeed && cameraSpeed <= kHighSpeed;
}

/// The camera samples from `first` up to `end` have a partner in the log.
struct eOverlap {
    int first;
    int end;

    eOverlap(int logLength, int cameraLength, int lag)
        : first(std::clamp(lag, 0, cameraLength)), end(std::clamp(logLength + lag, first, cameraLength))
    {
    }
};

eSignal transformed(const kissfft<double>& transform, const eSignal& input)
{
    eSignal output(input.size());
    transform.transform(input.data(), output.data());
    return output;
}

/// From the spectra of a and of b, which is real: entry k is the sum of conj(a[i]) b[i + k].
eSignal crossCorrelation(const kissfft<double>& inverse, const eSignal& a, eSignal b)
{
    const double scale = 1 / static_cast<double>(a.size());
    for (std::size_t k = 0; k < a.size(); ++k)
        b[k] *= std::conj(a[k]) * scale;
    return transformed(inverse, b);
}

}  // namespace

std::optional<double> correlationAtLag(const eSpeedSeries& speeds, int lag)
{
    const eOverlap overlap(static_cast<int>(speeds.log.size()), static_cast<int>(speeds.camera.size()), lag);
    int pairs = 0;
    double logMean = 0;
    double cameraMean = 0;
    for (int j = overlap.first; j < overlap.end; ++j) {
        if (isUsable(speeds.camera[j])) {
            ++pairs;
            logMean += speeds.log[j - lag];
            cameraMean += speeds.camera[j];
        }
    }
    if (pairs < kMinPairs)
        return std::nullopt;
    logMean /= pairs;
    cameraMean /= pairs;

    double logSpread = 0;
    double cameraSpread = 0;
    double covariance = 0;
    for (int j = overlap.first; j < overlap.end; ++j) {
        if (isUsable(speeds.camera[j])) {
            const double u = speeds.log[j - lag] - logMean;
            const double v = speeds.camera[j] - cameraMean;
            logSpread += u * u;
            cameraSpread += v * v;
            covariance += u * v;
        }
    }
    return logSpread > 0 && cameraSpread > 0 ? covariance / std::sqrt(logSpread * cameraSpread) : 0;
}

eCorrelationEstimates::eCorrelationEstimates(const eSpeedSeries& speeds)
    : m_logLength(static_cast<int>(speeds.log.size())), m_cameraLength(static_cast<int>(speeds.camera.size())),
      m_pairsBefore(1), m_cameraBefore(1)
{
    const std::size_t size = std::bit_ceil(speeds.log.size() + speeds.camera.size() + 2);

    // The log's values and their squares travel together, as the real and the imaginary part.
    eSignal log(size);
    double logNorm = 0;
    for (int i = 0; i < m_logLength; ++i) {
        log[i] = {speeds.log[i], -speeds.log[i] * speeds.log[i]};
        logNorm += std::norm(log[i]);
    }
    eSignal mask(size);
    eSignal camera(size);
    for (int j = 0; j < m_cameraLength; ++j) {
        const int used = isUsable(speeds.camera[j]) ? 1 : 0;
        const double speed = used ? speeds.camera[j] : 0;
        mask[j] = used;
        camera[j] = speed;
        m_pairsBefore.push_back(m_pairsBefore[j] + used);
        m_cameraBefore.push_back({m_cameraBefore[j].values + speed, m_cameraBefore[j].squares + speed * speed});
    }
    const double cameraSquares = m_cameraBefore.back().squares;
    m_noise = kRelativeNoise * (std::sqrt(logNorm * cameraSquares) + kHighSpeed * cameraSquares);

    const kissfft<double> forward(size, false);
    const kissfft<double> inverse(size, true);
    const eSignal logSpectrum = transformed(forward, log);
    for (const eComplex& sums : crossCorrelation(inverse, logSpectrum, transformed(forward, mask)))
        m_logSums.push_back({sums.real(), sums.imag()});
    for (const eComplex& sums : crossCorrelation(inverse, logSpectrum, transformed(forward, camera)))
        m_products.push_back(sums.real());
}

std::optional<eCorrelationEstimates::Estimate> eCorrelationEstimates::at(int lag) const
{
    const eOverlap overlap(m_logLength, m_cameraLength, lag);
    const int pairs = m_pairsBefore[overlap.end] - m_pairsBefore[overlap.first];
    if (pairs < kMinPairs)
        return std::nullopt;

    const auto index = static_cast<std::size_t>(lag < 0 ? lag + std::ssize(m_products) : lag);
    const Sums log = m_logSums[index];
    const Sums camera{m_cameraBefore[overlap.end].values - m_cameraBefore[overlap.first].values,
                      m_cameraBefore[overlap.end].squares - m_cameraBefore[overlap.first].squares};
    const double logSpread = log.squares - log.values * log.values / pairs;
    const double cameraSpread = camera.squares - camera.values * camera.values / pairs;

    // A spread that drowns in the noise is that of a constant speed, as between two logs.
    if (!(logSpread > m_noise && cameraSpread > m_noise))
        return Estimate();
    const double covariance = m_products[index] - log.values * camera.values / pairs;
    return Estimate{covariance / std::sqrt(logSpread * cameraSpread),
                    kLeastError + m_noise / logSpread + m_noise / cameraSpread};
}
