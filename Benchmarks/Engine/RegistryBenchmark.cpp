// Every start, and every log that is opened or closed, rebuilds the channel registry.
#include "Engine/Channels/LogMap.h"
#include "Yardstick.h"

namespace {

constexpr int kDeviceChannels = 200;

/// Against one plain copy of the finished table.
void rebuildRegistry(benchmark::State& state)
{
    theLogMap.loadProjectDef();
    const auto rebuild = [] {
        theLogMap.clear();
        theLogMap.addStandardChannels();
        eChannelGroup group("ECU", "ecu.");
        for (int i = 0; i < kDeviceChannels; ++i) {
            const wxString name = "channel" + std::to_string(i);
            group.addNewChannel(name, name, "km/h", "u16", 1, 10, 0, false);
        }
        theLogMap.addGroup(std::move(group));
        theLogMap.finishLoading();
        benchmark::DoNotOptimize(findChannelByName("ecu.channel7"));
    };
    measureAgainst(state, rebuild, [] { benchmark::DoNotOptimize(eArray<eLogChannel>(theLogMap.channels())); });
}

BENCHMARK(rebuildRegistry)->Unit(benchmark::kMillisecond);

}  // namespace
