// Ten terms over three channels at 500 Hz for one hour, against the same sum written in C++ over the same readers.
// The ratio must stay at or below 3.

#include "Engine/Channels/LogChannel.h"
#include "Engine/Maths/MathManager.h"
#include "Engine/Store/ChannelReader.h"
#include "Engine/Store/LogStore.h"
#include "Support/ResetEngine.h"
#include "Support/TestChannels.h"
#include "Support/TestMaths.h"
#include "Yardstick.h"

#include <cmath>

namespace {

constexpr int kHourTicks = 3600 * kTicksPerSecond;

constexpr const char* kFormula = "'ecu.rpm' * 'ecu.tps' / 100 + 'ecu.map' * 1.5 - 'ecu.rpm' / 60 + abs('ecu.map' - 100)"
                                 " + max('ecu.tps', 20) + 'ecu.tps'^2 - 'ecu.map' * 'ecu.tps' + sqrt('ecu.rpm')"
                                 " + if('ecu.rpm' > 5000, 'ecu.map', 0) + 7";

double sameByHand(double rpm, double tps, double map)
{
    return rpm * tps / 100 + map * 1.5 - rpm / 60 + std::abs(map - 100) + std::max(tps, 20.0) + tps * tps - map * tps +
           std::sqrt(rpm) + (rpm > 5000 ? map : 0) + 7;
}

/// Reads in blocks, the fastest way that the readers offer.
void computeByHand(eLogChannelData& output)
{
    constexpr int kBlock = kTicksPerSecond;
    std::array readers = {eChannelReader("ecu.rpm"), eChannelReader("ecu.tps"), eChannelReader("ecu.map")};
    const eScaling rpm = readers[0].channel().scaling();
    const eScaling tps = readers[1].channel().scaling();
    const eScaling map = readers[2].channel().scaling();
    std::array<std::array<int, kBlock>, 3> raw{};

    output.clear();
    eLogBuffer& buffer = output.openBuffer(kFrequency500Hz, 0);
    for (int tick = 0; tick < kHourTicks; tick += kBlock) {
        for (std::size_t i = 0; i < readers.size(); ++i)
            readers[i].readValues(tick, 1, raw[i]);
        buffer.appendEach<std::int32_t>(kBlock, [&](int i) {
            return roundToInt(
                1000 * sameByHand(rpm.toPhysical(raw[0][i]), tps.toPhysical(raw[1][i]), map.toPhysical(raw[2][i])));
        });
    }
}

void MathChannelOverOneHour(benchmark::State& state)
{
    resetEngine();
    declareChannels({{.name = "ecu.rpm"}, {.name = "ecu.tps", .divider = 10}, {.name = "ecu.map", .divider = 10}});
    addTestLog(kHourTicks);
    fillChannelWith("ecu.rpm", 500, [](double seconds) { return 5000 + 3000 * std::sin(seconds); });
    fillChannelWith("ecu.tps", 500, [](double seconds) { return 50 + 50 * std::sin(3 * seconds); });
    fillChannelWith("ecu.map", 500, [](double seconds) { return 120 + 80 * std::cos(2 * seconds); });
    const int id = defineChannel("sum", kFormula, 500);

    eLogChannelData byHand(eSampleWidth::Bits32, true);
    measureAgainst(
        state, [] { theMathManager.recomputeAll(); }, [&] { computeByHand(byHand); });
    if (eChannelReader(static_cast<eChannelId>(id)).rawRange() != byHand.range())
        state.SkipWithError("The formula and the hand-written loop disagree.");
}

BENCHMARK(MathChannelOverOneHour)->Unit(benchmark::kMillisecond);

}  // namespace
