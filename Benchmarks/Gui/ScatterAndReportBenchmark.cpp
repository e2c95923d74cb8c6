// The scatter plot and the channel report of a one-hour log, against loading that log. Less than 1 is wanted.
#include "Engine/Store/LogStore.h"
#include "HourYardstick.h"
#include "UI/Analysis/ChannelReportGrid.h"
#include "UI/Analysis/ScatterImage.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>

namespace {

constexpr int kRounds = 5;

/// The argument is the size of the markers.
void scatterPlotOfAnHour(benchmark::State& state)
{
    wxBitmap screen(1800, 900, 24);
    wxMemoryDC dc(screen);
    measureAgainstLoadingAnHour(state, [&] {
        const eScatterSettings settings{.x = {eChannelRef::fromName("ecu.speed")},
                                        .y = {eChannelRef::fromName("ecu.rpm")},
                                        .colour = {eChannelRef::fromName("ecu.tps")},
                                        .pointSize = static_cast<int>(state.range(0))};
        const eScatterPlot plot = computeScatterPlot(settings, {});
        if (!plot.x.hasData || !plot.y.hasData || !plot.colour.hasData)
            state.SkipWithError("a channel is missing");
        drawPlotImage(dc, eScatterLayout::of(plot, screen.GetSize()), plot, settings);
        state.counters["points"] = static_cast<double>(plot.points.size());
    });
}

/// The argument is the number of channels. The whole hour is selected.
void channelReportOfAnHour(benchmark::State& state)
{
    eChannelReport report;
    report.showMin = report.showMax = true;
    wxFrame frame(nullptr, wxID_ANY, {});
    auto* grid = new eChannelReportGrid(&frame, report);
    measureAgainstLoadingAnHour(state, [&] {
        std::vector<eChannelRef> channels;
        for (eChannelId slot = 0; slot < kChannelSlotCount && std::ssize(channels) < state.range(0); ++slot) {
            if (theLogStore.samplesOf(slot))
                channels.push_back(eChannelRef::fromId(slot));
        }
        report.setChannels(channels);
        grid->rebuild({0}, eFrameRange{0, theLogStore.tickCount / kTicksPerFrame});
    });
}

}  // namespace

BENCHMARK(scatterPlotOfAnHour)->Arg(3)->Arg(5)->Iterations(kRounds)->Unit(benchmark::kMillisecond);
BENCHMARK(channelReportOfAnHour)->Arg(20)->Arg(200)->Iterations(kRounds)->Unit(benchmark::kMillisecond);
