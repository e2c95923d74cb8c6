#include "Engine/Store/Dictionary/BaseBufferParser.h"

#include "Engine/Base/ByteReader.h"
#include "Engine/Base/Notifier.h"
#include "Engine/Store/Dictionary/BaseBufferDecoder.h"
#include "Engine/Store/Dictionary/DictionaryRefusal.h"

#include <algorithm>

namespace {

// The device types of a log's header that need special treatment.
constexpr int kFirstDeviceType = 0;
constexpr int kDisplayDeviceType = 2;
constexpr int kUnifiedDeviceType = 3;

eDictEntry* findEntry(eBaseBuffer& content, const char* groupName, const char* prefix, const char* name)
{
    const eDictGroup* group = content.findGroup(groupName, prefix);
    const eDictEntry* entry = group ? content.findEntryInGroup(*group, name) : nullptr;
    return entry ? &content.entries[entry - content.entries.data()] : nullptr;
}

void makeSigned(eDictEntry* entry, eDictType declaredType, eDictType signedType)
{
    if (!entry || entry->type != declaredType || entry->isArray)
        return;
    entry->type = signedType;
    entry->min = std::min<std::int64_t>(entry->min, INT32_MAX);
    entry->max = std::min<std::int64_t>(entry->max, INT32_MAX);
}

/// The three arrays of unified channels share one run of user-channel records.
void linkUnifiedChannels(eBaseBuffer& content)
{
    const std::array arrays{findEntry(content, "Custom", "custom/", "unified8Channels$"),
                            findEntry(content, "Custom", "custom/", "unified16Channels$"),
                            findEntry(content, "Custom", "custom/", "unified32Channels$")};
    if (std::find(arrays.begin(), arrays.end(), nullptr) != arrays.end())
        return;
    int link = 0;
    for (std::size_t i = 0; i < arrays.size(); ++i) {
        arrays[i]->link = link;
        content.unifiedCounts[i] = arrays[i]->count;
        link += arrays[i]->count;
    }
}

void applyDeviceCorrections(eBaseBuffer& content, const eDeviceVersion& device)
{
    constexpr int kFirmwareWithSignedGear = 820;
    constexpr int kFirmwareWithSignedLapTime = 600;
    if (device.type == kDisplayDeviceType && device.firmwareVersion < kFirmwareWithSignedGear)
        makeSigned(findEntry(content, "ECU", "ecu.", "gear"), eDictType::U16, eDictType::S16);
    if (device.type == kDisplayDeviceType && device.firmwareVersion < kFirmwareWithSignedLapTime)
        makeSigned(findEntry(content, "Track", "vdx.track.", "lapTime"), eDictType::U32, eDictType::S32);
    if (device.type == kUnifiedDeviceType)
        linkUnifiedChannels(content);
}

bool hasFixed512Split(const eDeviceVersion& device)
{
    const int majorVersion = device.firmwareVersion / 10;
    return (device.type == kFirstDeviceType && majorVersion < 91) ||
           (device.type == kDisplayDeviceType && majorVersion < 100);
}

/// Replaces struct entries by their fields. Nested structs multiply, so that a few bytes could ask for any amount
/// of memory: all expansions draw on one budget, far above what 4096 channels need.
class eStructFlattener {
public:
    explicit eStructFlattener(eBaseBuffer& content) : m_content(content), m_stored(std::exchange(content.entries, {}))
    {
    }

    [[nodiscard]] bool flattenStructs(const std::vector<int>& fieldCounts)
    {
        for (const int count : fieldCounts) {
            std::vector<eDictEntry> fields;
            if (!expandEntries(count, fields))
                return false;
            m_content.structFields.push_back(std::move(fields));
        }
        for (eDictGroup& group : m_content.groups) {
            group.start = static_cast<int>(m_content.entries.size());
            if (!expandEntries(group.count, m_content.entries))
                return false;
            group.count = static_cast<int>(m_content.entries.size()) - group.start;
        }
        return true;
    }

private:
    static constexpr std::size_t kMaxExpandedFields = 4 * static_cast<std::size_t>(kPacketIdCount);
    static constexpr std::size_t kMaxExpandedCharacters = 256 * kMaxExpandedFields;

    bool expandEntries(int count, std::vector<eDictEntry>& list)
    {
        for (int i = 0; i < count; ++i) {
            const eDictEntry& entry = m_stored[m_next++];
            if (entry.type != eDictType::Struct) {
                list.push_back(entry);
                continue;
            }
            // Only structs that are defined earlier expand.
            if (entry.structIndex >= std::ssize(m_content.structFields))
                continue;
            for (const eDictEntry& field : m_content.structFields[entry.structIndex]) {
                if (!appendField(entry, field, list))
                    return false;
            }
        }
        return true;
    }

    bool appendField(const eDictEntry& instance, eDictEntry field, std::vector<eDictEntry>& list)
    {
        const bool isInstanceItself = field.name == "^";
        field.friendlyName = instance.friendlyName + (isInstanceItself ? wxString() : " " + field.friendlyName);
        field.name = instance.name + (isInstanceItself ? wxString() : "/" + field.name);
        m_characters += field.name.length() + field.friendlyName.length();
        list.push_back(std::move(field));
        return ++m_fields <= kMaxExpandedFields && m_characters <= kMaxExpandedCharacters;
    }

    eBaseBuffer& m_content;
    std::vector<eDictEntry> m_stored;
    std::size_t m_next = 0;
    std::size_t m_fields = 0;
    std::size_t m_characters = 0;
};

void buildLinks(eBaseBuffer& content)
{
    for (eDictEntry& entry : content.entries) {
        if (!entry.isLinked())
            continue;
        const std::size_t dollar = entry.name.find('$');
        const eDictLink link{dollar == wxString::npos ? entry.name : entry.name.Left(dollar + 1), entry.link,
                             entry.count};
        const auto found = std::find(content.links.begin(), content.links.end(), link);
        entry.linkIndex = static_cast<int>(found - content.links.begin());
        if (found == content.links.end())
            content.links.push_back(link);
        content.names = std::max(content.names, entry.link + entry.count);
    }
}

/// Empty when the entries fit into the id space.
wxString assignPacketIds(eBaseBuffer& content, bool fixed512Split)
{
    content.computeIndices(fixed512Split);
    const int needed = std::max(content.idBlocks.end, static_cast<int>(content.entries.size()));
    if (needed > kPacketIdCount)
        return tooManyChannelsText(needed, kPacketIdCount);
    if (content.neededIdBlocks(false).wideIdStart > content.idBlocks.wideIdStart)
        return damagedDictionaryText("it has more 8-bit channels than its firmware can send");
    return {};
}

}  // namespace

eDeviceVersion eDeviceVersion::fromHeader(eByteSpan header)
{
    constexpr std::size_t kTypeOffset = 5;
    constexpr std::size_t kFirmwareOffset = 12;
    eByteReader input(header);
    input.seek(kTypeOffset);
    const int type = input.u8();
    input.seek(kFirmwareOffset);
    return {type, input.u16()};
}

std::optional<eBaseBuffer> parseBaseBuffer(eByteSpan packet, const eDeviceVersion& device, wxString& error)
{
    std::optional<eStoredBaseBuffer> stored = decodeBaseBuffer(packet, error);
    if (!stored)
        return std::nullopt;

    eBaseBuffer& content = stored->content;
    applyDeviceCorrections(content, device);
    if (eStructFlattener(content).flattenStructs(stored->structFieldCounts))
        error = assignPacketIds(content, hasFixed512Split(device));
    else
        error = damagedDictionaryText("its structs expand to too many channels");
    if (!error.empty())
        return std::nullopt;
    buildLinks(content);
    return std::move(content);
}

void checkBaseBufferCrc(eByteSpan packet)
{
    eByteReader input(packet);
    const unsigned magic = input.u8();
    const int version = input.u8();
    const std::size_t length = input.u16();
    const unsigned stored = input.u16();
    if (version < kBaseBufferVersion20)
        return;
    const unsigned computed = packetCrc16(packet.first(std::min(length, packet.size())));
    if (computed != stored) {
        showWarning("Log BaseBuffer CRC check failed:\ncomputedCrc=0x%04X, headerCrc=0x%04X, magic=0x%02X", computed,
                    stored, magic);
    }
}
