// Computing and painting the histogram and the run chart of a one-hour log, against loading that log. Less than 1 is
// wanted.
#include "Engine/Analysis/Histogram.h"
#include "Engine/Store/LogStore.h"
#include "HourYardstick.h"
#include "Support/TestChannels.h"
#include "UI/Analysis/HistogramChart.h"
#include "UI/Analysis/RunChart.h"
#include "UI/Charts/ChartPainter.h"

#include <wx/dcmemory.h>

namespace {

constexpr int kRounds = 5;
constexpr int kLapTicks = 75 * kTicksPerSecond;

/// One of the log's 500 Hz channels.
eChannelRef fastestChannel()
{
    for (eChannelId slot = 0; slot < kChannelSlotCount; ++slot) {
        const eLogChannelData* data = theLogStore.samplesOf(slot);
        if (data && data->bufferCount() > 0 && data->buffer(0).interval() == 1)
            return eChannelRef::fromId(slot);
    }
    return {};
}

template <typename BuildChart>
void measureChart(benchmark::State& state, BuildChart buildChart)
{
    wxBitmap screen(1800, 900, 24);
    wxMemoryDC dc(screen);
    const auto rebuild = [&] {
        const eChannelRef channel = fastestChannel();
        const eChart chart = buildChart(channel);
        if (channel.id == kNoChannel || chart.plots.empty())
            throw std::runtime_error("there is nothing to show");
        paintChart(dc, screen.GetSize(), chart);
    };
    measureAgainstLoadingAnHour(state, rebuild);
}

/// The argument is the number of bins, or 0 for autoscaled ones. The channel is its own filter.
void histogramOfAnHour(benchmark::State& state)
{
    measureChart(state, [binCount = static_cast<int>(state.range(0))](const eChannelRef& channel) {
        const eHistogramSettings settings{.channelX = channel,
                                          .channelZ = channel,
                                          .enableZMin = true,
                                          .valueZMin = -99999,
                                          .autoscaleBins = binCount == 0,
                                          .binCount = binCount};
        return buildHistogramChart(computeHistogram(settings, false), settings, false);
    });
}

void runChartOfAnHour(benchmark::State& state)
{
    measureChart(state, [](const eChannelRef& channel) {
        for (int tick = 0; tick + kLapTicks < theLogStore.tickCount; tick += kLapTicks)
            addTestLaps({tick, tick + kLapTicks});
        const eRunChartSettings settings{false, channel, eSummaryParameter::Average};
        return buildRunChart(computeLapValues(settings, {}), settings, {});
    });
}

}  // namespace

BENCHMARK(histogramOfAnHour)
    ->Arg(0)
    ->Arg(eHistogramBins::kMaxCount)
    ->Iterations(kRounds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(runChartOfAnHour)->Iterations(kRounds)->Unit(benchmark::kMillisecond);
