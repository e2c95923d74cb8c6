#include "Engine/Formats/PacketLogFile.h"

#include "Engine/Base/AppInfo.h"
#include "Engine/Base/Broadcast.h"
#include "Engine/Base/Gzip.h"
#include "Engine/Base/Notifier.h"
#include "Engine/Base/Saturate.h"
#include "Engine/Formats/AfterLoad.h"
#include "Engine/Formats/ChannelSettingsFile.h"
#include "Engine/Formats/LoadBudget.h"
#include "Engine/Formats/PacketDecoder.h"
#include "Engine/Formats/PacketStream.h"
#include "Engine/Store/Dictionary/BaseBufferParser.h"
#include "Engine/Store/Dictionary/DeviceDictionary.h"
#include "Engine/Store/LogStore.h"
#include "Platform/Clock.h"

namespace {

constexpr std::uint32_t kMagic = 0xEF7A726C;
constexpr std::size_t kHeaderSize = std::tuple_size_v<eLogHeader>;
constexpr std::size_t kVersionField = 4;
constexpr std::size_t kReservedBlocksField = 16;
constexpr std::size_t kReservedBlockSize = 16;

/// The format versions that a packet log's header gives in its fifth byte: those of old logger firmware, which are
/// refused by name, and those that this reader takes. Any other version is newer than the program.
constexpr std::array kRetiredVersions{0, 1, 4, 20, 21};
constexpr std::array kReadableVersions{2, 3, 5, 10, 22, 23, 24, 25, 26};

constexpr int kProgressMaximum = 100;
constexpr int kPacketsBetweenUpdates = 64;

/// The text for the user; empty for a version that can be read.
wxString whyVersionRefused(int version)
{
    const auto isAmong = [version](std::span<const int> versions) {
        return std::find(versions.begin(), versions.end(), version) != versions.end();
    };
    if (isAmong(kReadableVersions))
        return {};
    if (!isAmong(kRetiredVersions))
        return formatText("File requires a newer version of the TRACEMILL to open. (file format V%i)", version);
    const wxString text = formatText("Log data format V%i no longer supported.", version);
    debugTraceW(text + "\n");
    return text;
}

/// Reads up to the first packet. Returns the text for the user when the file is no log that can be read.
wxString readHeader(eGzipInput& input, eLogHeader& header)
{
    if (!input.isOpen())
        return "Load file could not be opened";
    if (const std::size_t size = input.read(header); size < header.size()) {
        debugTrace("Read header failure, break\n");
        return size < sizeof(kMagic) && !input.isCompressed() ? "Corrupted file (1)" : "Corrupted file (2)";
    }
    if (const std::uint32_t magic = eByteReader(header).u32(); magic != kMagic) {
        debugTrace("Wrong magic=0x%X, break\n", magic);
        return "Corrupted file (3)";
    }
    if (wxString refusal = whyVersionRefused(header[kVersionField]); !refusal.empty())
        return refusal;

    eBytes reservedArea(header[kReservedBlocksField] * kReservedBlockSize);
    if (input.read(reservedArea) < reservedArea.size()) {
        debugTrace("Read reservedArea failure, break\n");
        return "Corrupted file (5)";
    }
    return {};
}

/// Nothing of a log can be read without its dictionary, so a bad one turns the file down before the store is touched.
/// A device writes it first. One further on is sought in a second reading of the file, which keeps nothing of what it
/// passes: the packets before it are refused all the same, and a long file without one takes no more memory than any
/// other.
wxString whyDictionaryRefused(const wxString& path, ePacketStream& packets, const eLogHeader& header, bool append)
{
    const auto isSound = [](const std::optional<ePacket>& packet) {
        return packet && packet->isDictionary() && !checkPacket(*packet, {});
    };
    const auto whyRefused = [&](const ePacket& dictionary) {
        return theDeviceDictionary.whyRefused(header, dictionary.bytes(), append);
    };
    if (const std::optional<ePacket> first = packets.next(); isSound(first)) {
        packets.rewind();
        return whyRefused(*first);
    }
    packets.rewind();

    eGzipInput input(path);
    eLogHeader again{};
    if (!readHeader(input, again).empty())
        return {};
    ePacketStream search(input);
    search.forgetGiven();
    std::optional<ePacket> packet = search.next();
    while (packet && !isSound(packet))
        packet = search.next();
    return packet ? whyRefused(*packet) : wxString();
}

/// Applies the packets to the log that was begun last, and keeps them with it.
void loadPackets(ePacketStream& packets, const eGzipInput& input, eProgress* progress)
{
    const int scale = theAfterLoadSteps().hasMathChannels() ? kProgressMaximum / 2 : kProgressMaximum;
    const eLoadBudget budget;
    ePacketDecoder decoder;
    eKeptPackets& kept = theLogStore.loadedFiles.back().packets;
    packets.forgetGiven();
    int shownProgress = 0;
    int count = 0;
    for (;; ++count) {
        if (budget.isExceeded(static_cast<std::int64_t>(packets.position())) ||
            budget.isAheadOf(decoder.frameCount())) {
            showWarning(eLoadBudget::kWarning, theLogStore.loadedFiles.back().path);
            break;
        }
        const std::optional<ePacket> packet = packets.next();
        if (!packet) {
            packets.traceEnd();
            break;
        }
        if (packet->isDictionary() && kept.firstDictionary.empty())
            kept.firstDictionary.assign(packet->bytes().begin(), packet->bytes().end());
        if (decoder.applyFilePacket(*packet))
            theLogStore.publishTickCount();

        if (progress && count % kPacketsBetweenUpdates == 0) {
            if (const int value = truncateToInt(input.fractionRead() * scale); value != shownProgress)
                progress->update(shownProgress = value);
        }
    }
    if (kept.firstDictionary.empty() && (count > 0 || !packets.isAtEnd()))
        showWarning("The log '%s' holds no channel dictionary, so none of its samples could be read.",
                    theLogStore.loadedFiles.back().path);
    kept.bytes = static_cast<std::int64_t>(packets.position());
    kept.checksum = packets.checksum();
    theLogStore.loadedFiles.back().packetCount = count;
}

/// Everything that is checked before the store is touched. Returns the text for the user when the file is turned
/// down.
wxString openPackets(const wxString& path, eGzipInput& input, eLogHeader& header, ePacketStream& packets, bool append)
{
    if (wxString error = readHeader(input, header); !error.empty())
        return error;
    return whyDictionaryRefused(path, packets, header, append);
}

/// Returns the text for the user when the file is turned down.
wxString readLog(const wxString& path, bool append)
{
    eGzipInput input(path);
    eLogHeader header{};
    ePacketStream packets(input);
    if (wxString error = openPackets(path, input, header, packets, append); !error.empty())
        return error;

    theBroadcast.send(eChange::LoadStarting);
    saveLogChannelsConfigIfChanged();
    const int startTick = theLogStore.beginLogFile(path, header, append);
    eKeptPackets& kept = theLogStore.loadedFiles.back().packets;
    kept.offset = kHeaderSize + header[kReservedBlocksField] * kReservedBlockSize;
    {
        std::unique_ptr<eProgress> progress;
        if (!theLogStore.batchMode)
            progress = theNotifier().beginProgress(theAppCaption, "Loading log...", kProgressMaximum, false);
        loadPackets(packets, input, progress.get());
        finishLogLoad(eLogFamily::Packets, startTick, append, progress.get());
    }

    // The rebuilt descriptors hold defaults, which must not replace the user's settings in the file.
    loadLogChannelsConfig();
    saveLogChannelsConfig();
    return {};
}

/// A saved file has one header, and its packets are all read with the first dictionary. Logs of another device, or
/// another dictionary, would come back with their samples in the wrong channels.
bool isReadWithTheFirst(const eLoadedLogFile& log, const eLoadedLogFile& first)
{
    const eDeviceVersion device = eDeviceVersion::fromHeader(log.header);
    const eDeviceVersion firstDevice = eDeviceVersion::fromHeader(first.header);
    const eBytes& dictionary = log.packets.firstDictionary;
    const eBytes& firstDictionary = first.packets.firstDictionary;
    return device.type == firstDevice.type && device.firmwareVersion == firstDevice.firmwareVersion &&
           std::equal(dictionary.begin(), dictionary.end(), firstDictionary.begin(), firstDictionary.end());
}

/// Reads the log's packets from its file again, which must still hold those that were loaded.
bool copyPackets(const eLoadedLogFile& log, eGzipOutput& output)
{
    const eKeptPackets& kept = log.packets;
    if (kept.bytes == 0)
        return true;
    eGzipInput input(log.path);
    constexpr std::size_t kBlockSize = 256 * 1024;
    eBytes block(kBlockSize);
    const auto readNext = [&](std::int64_t left) {
        const std::span part =
            std::span(block).first(static_cast<std::size_t>(std::min<std::int64_t>(left, kBlockSize)));
        return input.read(part) == part.size() ? part : std::span<std::uint8_t>();
    };
    for (auto left = static_cast<std::int64_t>(kept.offset); left > 0;) {
        const std::span part = readNext(left);
        if (part.empty())
            return false;
        left -= std::ssize(part);
    }
    std::uint32_t checksum = eKeptPackets().checksum;
    for (std::int64_t left = kept.bytes; left > 0;) {
        const std::span part = readNext(left);
        if (part.empty())
            return false;
        output.write(part);
        checksum = adler32Of(checksum, part);
        left -= std::ssize(part);
    }
    if (checksum != kept.checksum) {
        debugTrace("save: '%s' has changed since it was loaded\n", log.path);
        return false;
    }
    return true;
}

}  // namespace

bool ePacketLogFile::load(const wxString& path, wxString& error, bool append) const
{
    constexpr const char* kRule = "================================\n";
    debugTrace("%sLoading log: '%s'\n", kRule, path);
    const std::int64_t start = performanceCounter();
    error = readLog(path, append);
    debugTrace("loadLog took %.2fs\n%s\n", secondsSince(start), kRule);
    return error.empty();
}

wxString ePacketLogFile::readPackets(const wxString& path, bool append, eBytes& packets) const
{
    eGzipInput input(path);
    eLogHeader header{};
    ePacketStream stream(input);
    if (wxString error = openPackets(path, input, header, stream, append); !error.empty())
        return error;
    while (stream.next()) {
    }
    packets = stream.takePackets();
    return {};
}

wxString ePacketLogFile::refusalToSave(const wxString& path) const
{
    const std::vector<eLoadedLogFile>& logs = theLogStore.loadedFiles;
    const auto first = std::find_if(logs.begin(), logs.end(), std::mem_fn(&eLoadedLogFile::isPacketLog));
    if (first == logs.end())
        return formatText("File '%s' was not saved: only a device's packet log can be saved, and none is loaded.",
                          path);
    for (const eLoadedLogFile& log : logs) {
        if (log.isPacketLog() && !isReadWithTheFirst(log, *first))
            return formatText("File '%s' was not saved: log '%s' comes from another device or dictionary than log "
                              "'%s', and one saved file holds the logs of one dictionary only.",
                              path, log.fileName(), first->fileName());
    }
    return {};
}

bool ePacketLogFile::save(const wxString& path, wxString* why) const
{
    if (const wxString refusal = refusalToSave(path); !refusal.empty()) {
        debugTrace("save: %s\n", refusal);
        return false;
    }
    const std::vector<eLoadedLogFile>& logs = theLogStore.loadedFiles;
    const auto first = std::find_if(logs.begin(), logs.end(), std::mem_fn(&eLoadedLogFile::isPacketLog));
    eLogHeader header = first->header;
    header[kReservedBlocksField] = 0;
    eGzipOutput output(path);
    output.write(header);
    for (const eLoadedLogFile& log : logs) {
        if (log.isPacketLog() && !copyPackets(log, output)) {
            if (why)
                *why = formatText("File '%s' was not saved: log '%s' has changed or gone since it was loaded, and a "
                                  "saved log takes its packets from there.",
                                  path, log.fileName());
            return false;
        }
    }
    return output.commit();
}

void ePacketLogFile::close() const
{
    theLogStore.clear();
}

void ePacketLogFile::clearPackets() const
{
    for (eLoadedLogFile& log : theLogStore.loadedFiles) {
        log.packets = {};
        log.packetCount = 0;
    }
}
