#include "Engine/Analysis/SectionBests.h"

#include "Engine/Laps/LapTable.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kIndistinctRatio = 0.99;

int sectionCount(const eTimedLaps& laps)
{
    return laps.empty() ? 0 : static_cast<int>(laps.front().sections.size());
}

template <typename TimeOf>
std::optional<int> fastestLap(const eTimedLaps& laps, TimeOf timeOf)
{
    std::optional<int> best;
    for (int lap = 0; lap < std::ssize(laps); ++lap) {
        const int time = timeOf(laps[lap]);
        if (!laps[lap].excluded && time != kMissingTime && (!best || time < timeOf(laps[*best])))
            best = lap;
    }
    return best;
}

bool countsWhole(const eTimedLap& lap)
{
    return !lap.excluded && std::find(lap.sections.begin(), lap.sections.end(), kMissingTime) == lap.sections.end();
}

/// The sections up to `endSection` of a lap, and the later ones of the lap before.
eCompositeLap windowEndingAt(int lap, int endSection, int sections)
{
    eCompositeLap window(sections, lap - 1);
    std::fill_n(window.begin(), endSection + 1, lap);
    return window;
}

}  // namespace

std::optional<int> findBestLap(const eTimedLaps& laps)
{
    return fastestLap(laps, [](const eTimedLap& lap) { return lap.total; });
}

eCompositeLap computeVirtualBest(const eTimedLaps& laps)
{
    eCompositeLap best(sectionCount(laps));
    for (std::size_t section = 0; section < best.size(); ++section)
        best[section] = fastestLap(laps, [section](const eTimedLap& lap) { return lap.sections[section]; });
    return best;
}

eCompositeLap computeRollingBest(const eTimedLaps& laps)
{
    const int sections = sectionCount(laps);
    eCompositeLap best(sections);
    int bestTime = kMissingTime;
    for (int lap = 0; lap < std::ssize(laps) && sections > 0; ++lap) {
        if (!countsWhole(laps[lap]))
            continue;
        const bool follows = lap > 0 && countsWhole(laps[lap - 1]) && laps[lap - 1].file == laps[lap].file;
        for (int endSection = follows ? 0 : sections - 1; endSection < sections; ++endSection) {
            eCompositeLap window = windowEndingAt(lap, endSection, sections);
            const int time = compositeTime(laps, window);
            if (bestTime == kMissingTime || time < bestTime) {
                bestTime = time;
                best = std::move(window);
            }
        }
    }
    return best;
}

int compositeTime(const eTimedLaps& laps, const eCompositeLap& composite)
{
    std::optional<int> sum;
    for (std::size_t section = 0; section < composite.size(); ++section) {
        if (const std::optional<int> lap = composite[section])
            sum = sum.value_or(0) + laps[*lap].sections[section];
    }
    return sum.value_or(kMissingTime);
}

std::vector<std::optional<double>> rowColourFractions(std::vector<std::optional<double>> values)
{
    std::optional<double> smallest;
    std::optional<double> largest;
    for (const std::optional<double>& value : values) {
        if (value && (!smallest || std::abs(*value) < std::abs(*smallest)))
            smallest = value;
        if (value && (!largest || std::abs(*value) > std::abs(*largest)))
            largest = value;
    }
    if (!smallest || !largest || *smallest >= *largest || std::abs(*smallest / *largest) >= kIndistinctRatio)
        return std::vector<std::optional<double>>(values.size());

    for (std::optional<double>& value : values) {
        if (value)
            value = (*value - *smallest) / (*largest - *smallest);
    }
    return values;
}
