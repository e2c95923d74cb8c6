#include "Engine/Store/Dictionary/UserChannels.h"

#include "Engine/Base/Trace.h"
#include "Engine/Channels/UnitRegistry.h"

#include <bitset>

namespace {

constexpr int kNoElement = -1;

/// The first element of a merged entry whose record passes the test.
template <typename Test>
int findElement(const eDictEntry& target, Test test)
{
    for (int element = 0; element < target.count; ++element) {
        if (test(theDeviceEntries.at(target.link + element)))
            return element;
    }
    return kNoElement;
}

int findUserChannel(const eDictEntry& target, const eDeviceEntry& wanted)
{
    return findElement(target, [&](const eDeviceEntry& record) {
        return record.rawType == wanted.rawType && record.fullName == wanted.fullName;
    });
}

void setDecimalScaling(eDeviceEntry& record, const eScalingCookie& cookie, bool isSigned)
{
    constexpr std::array kPowersOfTen{1e0F, 1e1F, 1e2F, 1e3F, 1e4F, 1e5F, 1e6F, 1e7F};
    record.scalingWords[0] = static_cast<std::uint32_t>(isSigned) << 31 | cookie.decimals << 26 | cookie.unitCode;
    record.hasScaling = true;
    record.multiplier = 1.0F / kPowersOfTen[cookie.decimals];
    record.offset = 0.0F;
}

}  // namespace

const eDictEntry* eChannelMatcher::findMerged(const eDictGroup& group, const eDictEntry& entry) const
{
    const eDictGroup* mergedGroup = m_merged.findGroup(group.name, m_log.prefixOf(group));
    return mergedGroup ? m_merged.findMatchingEntry(*mergedGroup, entry, m_log) : nullptr;
}

const eDeviceEntry* eChannelMatcher::namedRecord(const eDictEntry& entry, int element) const
{
    const int index = entry.link + element;
    return index < std::ssize(m_logRecords) && !m_logRecords[index].name.empty() ? &m_logRecords[index] : nullptr;
}

/// The element of `target` that takes the samples of an element of the log's entry.
int eChannelMatcher::placeElement(const eDictEntry& entry, int element, const eDictEntry& target) const
{
    if (!entry.isLinked() || !target.isLinked())
        return element < target.count ? element : kNoElement;
    const eDeviceEntry* record = namedRecord(entry, element);
    if (!record)
        return kNoElement;

    int place = findUserChannel(target, *record);
    const bool isNew = place == kNoElement;
    if (isNew)
        place = findElement(target, [](const eDeviceEntry& each) { return each.name.empty(); });
    if (place == kNoElement) {
        debugTrace("\t\t\t\tremap name %s %i (user: '%s') not-found-and-no-room-for-allocation\n", entry.name,
                   entry.ch + element, record->fullName);
        return kNoElement;
    }
    if (isNew)
        theDeviceEntries.edit()[target.link + place] = *record;
    debugTrace("\t\t\t\tremap name %s %i -> %i (user: '%s')%s\n", entry.name, entry.ch + element, target.ch + place,
               record->fullName, isNew ? " allocated" : "");
    return place;
}

eIdRemap eChannelMatcher::remapGroups() const
{
    eIdRemap idRemap;
    idRemap.fill(kUnmappedId);
    // Two channels of one name would interleave their samples in one slot; the first keeps it.
    std::bitset<kPacketIdCount> fedSlots;

    for (const eDictGroup& group : m_log.groups) {
        debugTrace("Group '%s':\n", group.name);
        for (const eDictEntry& entry : m_log.entriesOf(group)) {
            const eDictEntry* target = findMerged(group, entry);
            if (!target) {
                debugTrace("\t\tentry '%s' not found in group '%s'\n", entry.name, group.name);
                continue;
            }
            if (entry.isLinked() && target->isLinked()) {
                debugTrace("\t\tname='%s', client_ed->linkValue=%i, ed.linkValue=%i\n", entry.name, target->link,
                           entry.link);
            }
            const int width = slotWidth(m_log.entryType(entry));
            for (int element = 0; element < entry.count; ++element) {
                const int place = placeElement(entry, element, *target);
                const int slot = target->ch + place * width;
                if (place == kNoElement || fedSlots[slot])
                    continue;
                fedSlots[slot] = true;
                idRemap[entry.ch + element * width] = static_cast<std::uint16_t>(slot);
            }
        }
    }
    return idRemap;
}

void eChannelMatcher::applyCookies(const eExtendedPacket& packet, std::size_t firstList) const
{
    const auto applyToElement = [&](const eDictEntry& entry, int element, const eDictEntry& target, int cookieIndex) {
        const eDeviceEntry* logRecord = namedRecord(entry, element);
        const int place = logRecord ? findUserChannel(target, *logRecord) : kNoElement;
        if (place == kNoElement)
            return;
        eDeviceEntry& record = theDeviceEntries.edit()[target.link + place];
        const eScalingCookie& cookie = packet.cookies[cookieIndex];
        setDecimalScaling(record, cookie, entry.type == eDictType::S16);
        setRecordUnit(record, m_log.unitText(cookie.unitCode));
        const std::ptrdiff_t list = cookie.unitCode - std::ssize(m_log.units);
        if (list >= 0 && list < std::ssize(packet.lists))
            setRecordList(record, firstList + list);
        debugTraceA2W("%s.#%i  --  cookie #%i  --  u=[%s] - dp=%i - %s\n", entry.name, element, cookieIndex,
                      record.unitText, cookie.decimals, record.fullName);
    };

    int firstCookie = 0;
    for (const eDictGroup& group : m_log.groups) {
        for (const eDictEntry& entry : m_log.entriesOf(group)) {
            if (!entry.deviceScaled)
                continue;
            const eDictEntry* target = findMerged(group, entry);
            if (target && target->isLinked() && entry.isLinked() && m_log.entryType(entry) != eDictType::U8x16) {
                debugTraceA2W("===== %s =======\n", entry.friendlyName);
                for (int element = 0; element < entry.count; ++element)
                    applyToElement(entry, element, *target, firstCookie + element);
            }
            firstCookie += entry.count;
        }
    }
}

void setRecordList(eDeviceEntry& record, std::optional<std::size_t> list)
{
    using Index = decltype(record.unit);
    const bool isValid = list && *list <= std::numeric_limits<Index>::max();
    record.quantity = isValid ? kEnumerationQuantity : kNoQuantity;
    record.unit = isValid ? static_cast<Index>(*list) : 0;
}

void growUserChannels(const std::vector<eDictLink>& before, const std::vector<eDictLink>& after)
{
    std::vector<eDeviceEntry>& records = theDeviceEntries.edit();
    std::vector<eDeviceEntry> grown;
    for (std::size_t i = 0; i < after.size(); ++i) {
        for (int name = 0; i < before.size() && name < before[i].nameCount; ++name)
            grown.push_back(theDeviceEntries.at(before[i].startName + name));
        grown.resize(after[i].startName + after[i].nameCount);
    }
    records = std::move(grown);
}
