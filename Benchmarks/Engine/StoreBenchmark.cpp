// Writing one hour of samples against plain vectors, and reading it in blocks against reading it tick by tick.
#include "Engine/Store/ChannelReader.h"
#include "Engine/Store/LogStore.h"
#include "Support/TestChannels.h"
#include "Yardstick.h"

namespace {

constexpr int kHour = 3600 * kTicksPerSecond;

void storeAppendsFrameByFrame(benchmark::State& state)
{
    constexpr int kChannels = 200;
    const auto intoStore = [] {
        theLogStore.clear();
        for (int tick = 0; tick < kHour; tick += kTicksPerFrame) {
            for (int slot = kFirstMathSlot; slot < kFirstMathSlot + kChannels; ++slot)
                theLogStore.ensureChannelData(slot).bufferFor(kFrequency25Hz, tick).append(tick);
        }
    };
    const auto intoVectors = [] {
        std::vector<std::vector<int>> channels(kChannels);
        for (int tick = 0; tick < kHour; tick += kTicksPerFrame) {
            for (std::vector<int>& samples : channels)
                samples.push_back(tick);
        }
        benchmark::DoNotOptimize(channels);
    };
    measureAgainst(state, intoStore, intoVectors);
}

void storeReadsInBlocks(benchmark::State& state)
{
    declareChannels({{"ecu.rpm"}});
    addTestLog(kHour);
    fillChannelWith("ecu.rpm", static_cast<int>(state.range(0)), [](double seconds) { return seconds; });
    eChannelReader reader(testChannelId("ecu.rpm"));
    const auto inBlocks = [&] {
        std::array<int, 1000> block;
        for (int tick = 0; tick < kHour; tick += static_cast<int>(block.size())) {
            reader.readValues(tick, 1, block);
            benchmark::DoNotOptimize(block);
        }
    };
    const auto singly = [&] {
        for (int tick = 0; tick < kHour; ++tick)
            benchmark::DoNotOptimize(reader.valueAtTick(tick));
    };
    measureAgainst(state, inBlocks, singly);
}

BENCHMARK(storeAppendsFrameByFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(storeReadsInBlocks)->Arg(500)->Arg(250)->Arg(25)->Unit(benchmark::kMillisecond);

}  // namespace
