#include "Engine/Formats/PacketDecoder.h"

#include "Engine/Base/Notifier.h"
#include "Engine/Base/Text.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Formats/FrameSamples.h"
#include "Engine/Store/Dictionary/DeviceDictionary.h"
#include "Engine/Store/LogStore.h"

namespace {

// A frame's flags hold its sequence number below its condition, whose lowest bit is the profile.
constexpr int kSequenceMask = 0x1F;
constexpr int kConditionShift = 5;

constexpr int kTerminator = 0x40;

/// What one unit in every frame takes on the bus, framing included.
constexpr int kBusBytesPerSecond = 350;

void decodeLogBookmark(const ePacket& packet)
{
    constexpr std::size_t kOffsetField = 7;
    if (const int severity = packet.bytes()[1]; severity != 0)
        return;

    eByteReader input(packet.content().subspan(kOffsetField));
    eBookmark bookmark;
    bookmark.start = theLogStore.tickCount + input.u8() / kMillisecondsPerTick;

    // The end must survive being moved along the tick line.
    constexpr std::uint32_t kLongestTicks = 1 << 29;
    bookmark.end = bookmark.start + static_cast<int>(std::min(input.u32() / kMillisecondsPerTick, kLongestTicks));

    input.seek(kBookmarkHeadSize - kOffsetField);
    bookmark.title = fromUtf8(input.text(input.remaining()));
    theLogStore.addBookmark(bookmark);
}

}  // namespace

bool ePacketDecoder::applyFilePacket(const ePacket& packet)
{
    if (!m_dictionaryReceived && !packet.isDictionary())
        return false;
    if (const std::optional<ePacketFault> fault = checkPacket(packet, m_context)) {
        report(packet, *fault);
        return false;
    }
    return apply(packet);
}

bool ePacketDecoder::apply(const ePacket& packet)
{
    switch (packet.kind()) {
    case ePacketKind::CompressedDictionary:
    case ePacketKind::Dictionary: return readDictionary(packet);
    case ePacketKind::LogRequest: return bindLogRequest(packet);
    case ePacketKind::UserNames:
        m_framePlans.clear();
        theDeviceDictionary.readUserNamesPacket(m_idRemap, packet.bytes());
        break;
    case ePacketKind::Extended:
        m_framePlans.clear();
        theDeviceDictionary.readExtendedPacket(packet.bytes());
        break;
    case ePacketKind::Bookmark: decodeLogBookmark(packet); break;
    case ePacketKind::DataFrame: decodeDataPacket(packet); break;
    case ePacketKind::ProfileFrame: decodeLogPacket(packet); break;
    }
    return true;
}

void ePacketDecoder::report(const ePacket& packet, const ePacketFault& fault)
{
    // Damage to a data frame, or a packet of no known kind, is nothing that the user could act on.
    const bool concernsUser = packet.kind() != ePacketKind::DataFrame && packet.announcedLength() > 0;
    if (concernsUser && m_reportedFaults.emplace(packet.kind(), fault.cause).second)
        showWarningText(fault.text);
    else
        debugTraceW(fault.text);
}

bool ePacketDecoder::readDictionary(const ePacket& packet)
{
    if (!m_dictionaryReceived) {
        m_framePlans.clear();
        m_dictionaryReceived = theDeviceDictionary.readBaseBufferPacket(m_idRemap, packet.bytes());
        m_context.wideIdStart = theDeviceDictionary.wideIdStart();
    }
    return m_dictionaryReceived;
}

bool ePacketDecoder::bindLogRequest(const ePacket& packet)
{
    std::optional<eLogRequest> request = decodeLogRequest(packet, theDeviceDictionary.idBlocks());
    if (!request) {
        report(packet, ePacketFault("WARNING: logrequest EC: the profiles are inconsistent\n"));
        return false;
    }
    m_request = std::move(*request);
    m_context.requestCrc = m_request.crc;
    return true;
}

void ePacketDecoder::decodeDataPacket(const ePacket& frame)
{
    const std::uint8_t flags = frame.bytes()[2];
    beginFrame(flags);

    eByteReader data(frame.bytes().subspan(kDataFrameHeadSize));
    const eByteSpan entries = data.bytes(frame.bytes()[3] * kRunEntrySize);
    const eByteSpan samples = data.rest();
    const std::size_t sampleBytes = m_framePlans.planFor(entries, m_context.wideIdStart).store(samples, m_idRemap);
    endFrame(frame, flags, samples.subspan(std::min(sampleBytes, samples.size())));
}

void ePacketDecoder::decodeLogPacket(const ePacket& frame)
{
    const std::uint8_t flags = frame.bytes()[1];
    const eLogProfile& profile = m_request.profiles[flags >> kConditionShift & 1];
    const eFrameLayout& slow = profile.slow[beginFrame(flags)];

    const eByteSpan data = frame.content().subspan(kProfileFrameHeadSize);
    storeProfileFrameRuns(profile.fast, data, m_idRemap);
    storeProfileFrameRuns(slow, data, m_idRemap);

    eByteReader tail(data);
    tail.skip(slow.end);
    const int terminator = tail.u8();
    if (!tail.ok()) {
        debugTrace("WARNING: Total size of the packet is %i, but %i provided from header.\n",
                   static_cast<int>(kProfileFrameHeadSize) + slow.end + 1, static_cast<int>(frame.size()));
    } else if (terminator != kTerminator) {
        debugTrace("WARNING: Wrong terminator=0x%02X at the end (expected 0x%02X).\n", terminator, kTerminator);
    }
    endFrame(frame, flags, tail.rest());
}

int ePacketDecoder::beginFrame(std::uint8_t flags)
{
    const int sequence = std::min(flags & kSequenceMask, kFramesPerSecond - 1);
    if (m_lastSequence) {
        // A repeated number gives a step of 0, which lays this frame over the one before.
        const int step = (sequence - *m_lastSequence + kFramesPerSecond) % kFramesPerSecond;
        if (step != 1) {
            theLogStore.tickCount += (step - 1) * kTicksPerFrame;
            debugTrace("WARNING: Missing log frame at timeStamp #%i (at500)\n", theLogStore.tickCount);
        }
    }
    m_lastSequence = sequence;
    ++m_frameCount;
    return sequence;
}

void ePacketDecoder::endFrame(const ePacket& frame, std::uint8_t flags, eByteSpan customItems)
{
    const int length = static_cast<int>(frame.bytes().size());
    const int units = length / static_cast<int>(kPacketUnit);
    m_loggerSamples.store({static_cast<std::uint16_t>(units), static_cast<std::uint16_t>(length),
                           static_cast<std::uint16_t>(units * kBusBytesPerSecond),
                           static_cast<std::uint16_t>((flags >> kConditionShift) + 1),
                           static_cast<std::uint16_t>(flags & kSequenceMask)});
    theLogStore.tickCount += kTicksPerFrame;
    if (customDataListener)
        walkCustomItems(customItems, std::cref(customDataListener));
}
