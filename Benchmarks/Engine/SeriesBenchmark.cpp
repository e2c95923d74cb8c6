// The rows of the lines through 1800 columns of 512 samples, as the graph log draws 16 noisy channels of an hour
// zoomed out: averaged over 50 samples against the samples themselves.
#include "Engine/Graph/SampleSeries.h"
#include "Support/Logs/Noise.h"
#include "Yardstick.h"

#include <cmath>
#include <deque>

namespace {

constexpr int kChannels = 16;
constexpr int kHourOfSamples = 3600 * 500;
constexpr int kColumns = 1800;
constexpr int kColumnSamples = 512;
constexpr int kMovingAverage = 50;

/// A filtered boundary between two columns should cost little more than a plain one.
void seriesLineRowsFilteredAgainstPlain(benchmark::State& state)
{
    std::deque<eLogBuffer> buffers;
    std::vector<int> values(kHourOfSamples);
    for (int channel = 0; channel < kChannels; ++channel) {
        for (int i = 0; i < kHourOfSamples; ++i)
            values[i] = static_cast<int>(
                std::lround(10 * (300 * smoothNoise(channel, i / 2000.0) + 100 * whiteNoise(channel, i))));
        buffers.emplace_back(0, 0, eSampleWidth::Bits16, true).appendValues(values);
    }
    eSeriesCache cache;
    const eValueMapping mapping{{.divider = 10}, -450, 450, 225};
    std::vector<eColumn> columns(kColumns);
    std::vector<eColumnRows> rows;
    int step = 0;
    // A sample further each time, so that the boundaries move.
    const auto linesOf = [&](int filterSamples) {
        const int first = 4000 + ++step % 1000;
        for (int x = 0; x < kColumns; ++x)
            columns[x] = {x, first + x * kColumnSamples, first + (x + 1) * kColumnSamples};
        for (const eLogBuffer& buffer : buffers) {
            cache.series(buffer, kWholeSample, filterSamples).lineRows(columns, mapping, rows);
            benchmark::DoNotOptimize(rows.data());
        }
    };
    linesOf(kMovingAverage);
    linesOf(0);
    // Copying the picture and filling it leave little of the samples in the caches from one repaint to the next.
    std::vector<std::uint64_t> elsewhere(std::size_t{64} << 20 >> 3);
    const auto fillCaches = [&] {
        for (std::uint64_t& word : elsewhere)
            ++word;
        benchmark::DoNotOptimize(elsewhere.data());
    };
    measureAgainst(
        state, [&] { linesOf(kMovingAverage); }, [&] { linesOf(0); }, fillCaches);
}

BENCHMARK(seriesLineRowsFilteredAgainstPlain)->Unit(benchmark::kMillisecond);

}  // namespace
