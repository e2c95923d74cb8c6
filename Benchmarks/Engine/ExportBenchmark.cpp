// All channels of the one-hour log as CSV.

#include "Engine/Base/Files.h"
#include "Engine/Base/Text.h"
#include "Engine/Channels/LogChannel.h"
#include "Engine/Export/ExportCSV.h"
#include "Engine/Store/ChannelLists.h"
#include "Engine/Store/ChannelReader.h"
#include "Engine/Store/LogStore.h"
#include "Support/Logs/HourLog.h"
#include "Support/ResetEngine.h"
#include "Support/Sandbox.h"
#include "Support/TestGraphs.h"
#include "Yardstick.h"

#include <unistd.h>

namespace {

struct ePlainColumn {
    eChannelReader reader;
    eScaling scaling;
    int decimals = 0;
    bool isArray = false;

    void print(std::FILE* file, int raw) const
    {
        if (decimals == 0)
            std::fprintf(file, "%d;", static_cast<int>(scaling.toPhysical(raw)));
        else
            std::fprintf(file, "%.*f;", decimals, scaling.toPhysical(raw));
    }
};

std::vector<ePlainColumn> printHeader(std::FILE* file)
{
    eChoiceItemList list;
    listChannels(list, 0, kChannelSlotCount, false);
    std::vector<ePlainColumn> columns;
    std::fprintf(file, "TIME;");
    for (const eChoiceItem& item : list) {
        const eChannelReader reader(static_cast<eChannelId>(item.value));
        const eLogChannel& channel = reader.channel();
        const bool isArray = channel.rawType() == eStorageType::U8x16;
        columns.push_back(
            {reader, channel.scaling(), static_cast<int>(channel.formatValue(0).AfterFirst('.').length()), isArray});
        const std::string name = toUtf8(reader.channelName());
        if (!isArray)
            std::fprintf(file, "%s;", name.c_str());
        for (int element = 1; isArray && element <= kArraySampleBytes; ++element)
            std::fprintf(file, "%s[%d];", name.c_str(), element);
    }
    std::fprintf(file, "\r\n");
    return columns;
}

/// Like the exporter, it ends with the file on the disk.
void writeWithFprintf(const wxString& path)
{
    const eFileHandle file(std::fopen(toUtf8(path).c_str(), "wb"));
    std::vector<ePlainColumn> columns = printHeader(file.get());
    for (int tick = 0; tick + kTicksPerFrame <= theLogStore.tickCount; tick += kTicksPerFrame) {
        std::fprintf(file.get(), "%.3f;", ticksToSeconds(tick));
        for (ePlainColumn& column : columns) {
            if (!column.isArray) {
                column.print(file.get(), column.reader.valueAtTick(tick));
                continue;
            }
            for (const std::uint8_t element : column.reader.arrayValueAtTick(tick))
                column.print(file.get(), element);
        }
        std::fprintf(file.get(), "\r\n");
    }
    std::fflush(file.get());
    fsync(fileno(file.get()));
}

/// Against a plain `fprintf` loop that writes the same text. The ratio must stay at or below 1/3.
void CsvOfOneHourAt25Hz(benchmark::State& state)
{
    resetEngine();
    loadHourLog();
    eExportCSV writer(";", ".");
    writer.allChannels = true;
    writer.setFrequency(kFrequency25Hz);
    const wxString ours = sandbox().path("ours.csv");
    const wxString plain = sandbox().path("plain.csv");

    measureAgainst(
        state, [&] { writer.exportAndReport(ours, eGraphTab(), 0, theLogStore.tickCount); },
        [&] { writeWithFprintf(plain); });
    const std::string text = fileContent(ours);
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
    if (text != fileContent(plain))
        state.SkipWithError("The exporter and the fprintf loop disagree.");
}

/// A 1 Hz channel at its own times, against the same rows at a fixed 1 Hz. The 499 ticks between two samples must
/// cost nothing, so the ratio must stay near 1.
void CsvOfASlowChannelAtItsOwnTimes(benchmark::State& state)
{
    resetEngine();
    loadHourLog();
    const eGraphTab tab = tabShowing(std::vector<wxString>(50, "ecu.fuelUsed"));
    const eExportCSV writer(";", ".", eExportCSV::kNoRowLimit, kTicksPerSecond);
    wxString text;
    measureAgainst(
        state, [&] { writer.writeAtChannelTimes(nullptr, text, tab, 0, theLogStore.tickCount, false, nullptr); },
        [&] { writer.writeAtFixedFrequency(nullptr, text, tab, 0, theLogStore.tickCount, false, nullptr); });
}

BENCHMARK(CsvOfOneHourAt25Hz)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(CsvOfASlowChannelAtItsOwnTimes)->Unit(benchmark::kMillisecond);

}  // namespace
