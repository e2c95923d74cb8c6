// Writing one hour of samples against plain vectors, and reading it in blocks against reading it tick by tick.
#include "Engine/Store/ChannelReader.h"
#include "Engine/Store/LogStore.h"
#include "Support/TestChannels.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

constexpr int kHour = 3600 * kTicksPerSecond;

template <typename Work>
double secondsOf(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <typename Work, typename Yardstick>
void compare(benchmark::State& state, Work work, Yardstick yardstick)
{
    double workSeconds = 0;
    double yardstickSeconds = 0;
    for ([[maybe_unused]] auto iteration : state) {
        workSeconds += secondsOf(work);
        state.PauseTiming();
        yardstickSeconds += secondsOf(yardstick);
        state.ResumeTiming();
    }
    state.counters["ratio"] = workSeconds / yardstickSeconds;
}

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
    compare(state, intoStore, intoVectors);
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
    compare(state, inBlocks, singly);
}

BENCHMARK(storeAppendsFrameByFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(storeReadsInBlocks)->Arg(500)->Arg(250)->Arg(25)->Unit(benchmark::kMillisecond);

}  // namespace
