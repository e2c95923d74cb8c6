#include "Engine/Store/StoreDiagnostics.h"

#include "Engine/Base/ByteReader.h"
#include "Engine/Base/Numbers.h"
#include "Engine/Base/Text.h"
#include "Engine/Base/Trace.h"
#include "Engine/Store/LogStore.h"

namespace {

// The nominal cost of the records around the data.
constexpr int kBytesPerRecord = 16;
constexpr int kBytesPerPacket = 18;

constexpr int kTicksPerMemoryTrace = 5 * 60 * kTicksPerSecond;

// Places in a packet log's header.
constexpr int kVersionsOffset = 12;
constexpr int kLoggerRevisionOffset = 19;

wxString durationText(int ticks)
{
    const int seconds = ticks / kTicksPerSecond;
    return formatText("%ih %02im %02is", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

wxString megabytesText(std::int64_t bytes)
{
    const std::int64_t kilobytes = (bytes + 1023) / 1024;
    return formatFixed(static_cast<double>(kilobytes) / 1024, 2) + " MB";
}

wxString versionsText(const eLogHeader& header)
{
    eByteReader reader(header);
    reader.seek(kVersionsOffset);
    const int firmware = reader.u16();
    const int logger = reader.u16();
    wxString text = formatText("fw:%i.%i, cl:%i.%i", firmware / 10, firmware % 10, logger / 10, logger % 10);
    if (const int revision = header[kLoggerRevisionOffset]; revision > 0)
        text += formatText(".%i", revision);
    return text;
}

}  // namespace

eStoreStatistics eStoreStatistics::of(const eLogStore& store)
{
    eStoreStatistics result{.ticks = store.tickCount};
    for (int slot = 0; slot < kChannelSlotCount; ++slot) {
        if (const eLogChannelData* data = store.channelData(slot)) {
            ++result.channels;
            result.buffers += data->bufferCount();
            for (const auto& buffer : data->buffers())
                result.pages += buffer->pageCount();
        }
    }
    result.sampleBytes = std::int64_t{kBytesPerRecord} * (result.channels + result.buffers) +
                         std::int64_t{eLogBuffer::kPageBytes} * result.pages;
    for (const eLoadedLogFile& file : store.loadedFiles)
        result.packetBytes += file.packets.bytes + std::int64_t{kBytesPerPacket} * file.packetCount;

    if (eLogBuffer::allocatedPages() != result.pages)
        debugTrace("draw: s_numPages=%i, numUsedPages=%i\n", eLogBuffer::allocatedPages(), result.pages);
    return result;
}

std::array<wxString, 6> eStoreStatistics::texts() const
{
    return {"time: " + durationText(ticks),
            "d-memory: " + megabytesText(sampleBytes),
            "p-memory: " + megabytesText(packetBytes),
            formatText("#channels: %i", channels),
            formatText("#buffers: %i", buffers),
            formatText("#pages: %i", pages)};
}

void eMemoryTrace::update(const eStoreStatistics& statistics)
{
    const int mark = statistics.ticks / kTicksPerMemoryTrace;
    if (mark == m_lastMark)
        return;
    m_lastMark = mark;
    debugTrace("[%s]: MEM: %s + %s, %i channels, %i buffers, %i pages\n", durationText(statistics.ticks),
               megabytesText(statistics.sampleBytes), megabytesText(statistics.packetBytes), statistics.channels,
               statistics.buffers, statistics.pages);
}

wxString firmwareInfoText(const eLogStore& store)
{
    eArray<wxString> lines;
    for (int index = 0; index < store.fileCount(); ++index) {
        const eLoadedLogFile& file = store.loadedFiles[index];
        const wxString letter = store.fileCount() > 1 ? logLetter(index) + ": " : wxString();
        lines.push_back(letter + file.fileName() + ": " + versionsText(file.header));
    }
    return joinStrings(lines, "\n");
}

void dumpLaps(const eLogStore& store)
{
    constexpr const char* kRule = "========================================\n";
    debugTrace(kRule);
    for (const eLogLap& lap : store.laps) {
        debugTrace("lap:%s%i, duration:%6.2f range:%8.2f..%8.2f  [%i..%i]\n", logLetter(lap.fileIndex), lap.lapNumber,
                   ticksToSeconds(lap.duration()), ticksToSeconds(lap.startTick), ticksToSeconds(lap.endTick),
                   lap.startTick, lap.endTick);
    }
    debugTrace(kRule);
}
