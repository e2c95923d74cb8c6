#include "Engine/Store/Dictionary/DeviceDictionary.h"

#include "Engine/Base/Notifier.h"
#include "Engine/Channels/LogMap.h"
#include "Engine/Store/Dictionary/DictionaryMerge.h"
#include "Engine/Store/Dictionary/DictionaryPublishing.h"
#include "Engine/Store/Dictionary/DictionaryRefusal.h"
#include "Engine/Store/Dictionary/UserChannels.h"

eDeviceDictionary theDeviceDictionary;

namespace {

/// Both parts as they would be after a dictionary packet, or why there is no such state.
struct eMergeTrial {
    eBaseBuffer log;
    eBaseBuffer merged;
    wxString refusal;
};

wxString whyTooLarge(const eBaseBuffer& merged)
{
    const int ids = merged.neededIdBlocks(false).end;
    if (ids > kPacketIdCount)
        return tooManyChannelsText(ids, kPacketIdCount);
    if (ids + kLoggerChannelCount > kFirstMathSlot)
        return tooManyChannelsText(ids + kLoggerChannelCount, kFirstMathSlot);
    if (merged.names >= kNoDeviceLink)
        return tooManyChannelsText(merged.names, kNoDeviceLink - 1);
    return {};
}

eMergeTrial tryMerge(eByteSpan packet, const eDeviceVersion& device, const eBaseBuffer& merged)
{
    eMergeTrial trial;
    if (std::optional<eBaseBuffer> log = parseBaseBuffer(packet, device, trial.refusal)) {
        trial.log = std::move(*log);
        trial.merged = merged;
        mergeDictionary(trial.merged, trial.log);
        trial.refusal = whyTooLarge(trial.merged);
    }
    return trial;
}

/// Gives every user channel whose value list is `first` or a later one the list that `newList` makes of it.
template <typename Change>
void changeRecordLists(std::size_t first, Change newList)
{
    for (eDeviceEntry& record : theDeviceEntries.edit()) {
        if (record.quantity == kEnumerationQuantity && record.unit >= first)
            setRecordList(record, newList(record.unit));
    }
}

}  // namespace

void eDeviceDictionary::clear()
{
    *this = {};
    theDeviceEntries.clear();
}

void eDeviceDictionary::resetLogPart()
{
    m_device = {};
    m_log.clear();
    m_logUserChannels.clear();
}

void eDeviceDictionary::setVersion(eByteSpan header)
{
    resetLogPart();
    m_device = eDeviceVersion::fromHeader(header);
}

wxString eDeviceDictionary::whyRefused(eByteSpan header, eByteSpan packet, bool append) const
{
    const eBaseBuffer empty;
    return tryMerge(packet, eDeviceVersion::fromHeader(header), append ? m_merged : empty).refusal;
}

bool eDeviceDictionary::readBaseBufferPacket(eIdRemap& idRemap, eByteSpan packet)
{
    eMergeTrial trial = tryMerge(packet, m_device, m_merged);
    if (!trial.refusal.empty()) {
        showWarningText(trial.refusal);
        return false;
    }
    checkBaseBufferCrc(packet);

    // While the descriptors and their records still belong together.
    savePendingChannelSettings();

    eChannelMove move(trial.merged.computeUnassignedIndices());
    growUserChannels(m_merged.links, trial.merged.links);
    m_log = std::move(trial.log);
    m_logUserChannels.clear();
    m_merged = std::move(trial.merged);
    publishToLogMap();
    move.finish();
    remapGroups(idRemap);
    return true;
}

void eDeviceDictionary::remapGroups(eIdRemap& idRemap) const
{
    idRemap = eChannelMatcher(m_log, m_logUserChannels, m_merged).remapGroups();
}

void eDeviceDictionary::publishToLogMap()
{
    // New enumerations push the extended lists back.
    const std::size_t shift = m_merged.enums.size() - m_enumListCount;
    changeRecordLists(m_enumListCount, [&](std::size_t list) { return list + shift; });
    m_enumListCount = m_merged.enums.size();
    m_extendedListCount = m_extendedLists.size();
    rebuildLogMap(m_merged, m_extendedLists);
}

void eDeviceDictionary::readUserNamesPacket(eIdRemap& idRemap, eByteSpan packet)
{
    parseUserNamesPacket(packet, m_log, m_logUserChannels);
    remapGroups(idRemap);
}

void eDeviceDictionary::readExtendedPacket(eByteSpan packet)
{
    const std::optional<eExtendedPacket> extended = parseExtendedPacket(packet, m_log);
    if (!extended)
        return;

    // The lists replace those of an earlier packet of the same file.
    const std::size_t firstList = m_enumListCount + m_extendedListCount;
    changeRecordLists(firstList, [](std::size_t) { return std::nullopt; });
    theLogMap.truncateParamLists(firstList);
    m_extendedLists.resize(m_extendedListCount);
    for (const eParamList& list : extended->lists) {
        m_extendedLists.push_back(list);
        theLogMap.addParamList(list);
    }
    eChannelMatcher(m_log, m_logUserChannels, m_merged).applyCookies(*extended, firstList);
}

void eDeviceDictionary::applyTypeRanges()
{
    for (int slot = 1; slot < theLogMap.channelCount(); ++slot) {
        eLogChannel& channel = theLogMap.channel(slot);
        const eDeviceEntry* record = theDeviceEntries.find(channel.deviceLink);
        if (!record || record->rawType == eStorageType::None)
            continue;
        const eRawLimits limits = storageLimits(record->rawType);
        channel.gaugeMin = record->offset + record->multiplier * static_cast<double>(limits.min);
        channel.gaugeMax = record->offset + record->multiplier * static_cast<double>(limits.max);
        channel.rangeMin = static_cast<float>(channel.gaugeMin);
        channel.rangeMax = static_cast<float>(channel.gaugeMax);
    }
    resetLogPart();
}
