#include "Support/Logs/DictionaryWriter.h"

#include "Engine/Base/ByteWriter.h"
#include "Engine/Base/Crc16.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <zlib.h>

namespace {

constexpr std::size_t kHeadSize = 6;
constexpr int kEnumCode = 8;
constexpr int kStructCode = 9;

int sampleBytesOf(eSpecType type)
{
    constexpr std::array kBytes{1, 1, 2, 2, 1, 4, 4, 16};
    return kBytes[static_cast<std::size_t>(type)];
}

template <typename Item, typename Test>
int positionOf(const std::vector<Item>& items, std::string_view what, Test test)
{
    const auto found = std::find_if(items.begin(), items.end(), test);
    if (found == items.end())
        throw std::invalid_argument("The device does not have '" + std::string(what) + "'");
    return static_cast<int>(found - items.begin());
}

template <typename Item>
int positionOfName(const std::vector<Item>& items, std::string_view name)
{
    return positionOf(items, name, [&](const Item& item) { return item.name == name; });
}

/// The entries in the order in which they are stored: the structs' fields, then the groups' channels.
std::vector<eChannelSpec> storedEntries(const eDeviceSpec& device)
{
    std::vector<eChannelSpec> entries;
    for (const eStructSpec& definition : device.structs)
        entries.insert(entries.end(), definition.fields.begin(), definition.fields.end());
    for (const eGroupSpec& group : device.groups)
        entries.insert(entries.end(), group.channels.begin(), group.channels.end());
    return entries;
}

std::vector<std::string> unitsOf(const eDeviceSpec& device)
{
    std::vector<std::string> units{""};
    const auto add = [&](const std::string& unit) {
        if (std::find(units.begin(), units.end(), unit) == units.end())
            units.push_back(unit);
    };
    for (const eChannelSpec& entry : storedEntries(device))
        add(entry.unit);
    std::for_each(device.extraUnits.begin(), device.extraUnits.end(), add);
    return units;
}

eSpecType valueType(const eDeviceSpec& device, const eChannelSpec& channel)
{
    return channel.enumName.empty() ? channel.type : device.enums[positionOfName(device.enums, channel.enumName)].type;
}

int codedDivider(std::uint32_t divider, int version)
{
    if (version < 20 || divider <= 50000)
        return static_cast<int>(divider & 0xFFFF);
    int power = 0;
    for (; divider % 10 == 0; divider /= 10)
        ++power;
    return 50000 + static_cast<int>(divider) * 10 + power;
}

class eBaseBufferWriter {
public:
    eBaseBufferWriter(const eDeviceSpec& device, eBytes& output)
        : m_device(device), m_units(unitsOf(device)), m_out(output)
    {
    }

    void write()
    {
        const std::vector<eChannelSpec> entries = storedEntries(m_device);
        m_out.u8(0xEB).u8(m_device.version).zeros(8);
        // Each group has a prefix of its own.
        m_out.u8(std::ssize(m_units)).u8(std::ssize(m_device.groups)).u8(std::ssize(m_device.groups));
        m_out.u8(std::ssize(m_device.enums)).u16(std::ssize(entries));
        if (m_device.version >= 20)
            m_out.u8(std::ssize(m_device.structs)).zeros(7);

        for (const std::string& unit : m_units)
            m_out.terminatedText(unit);
        for (const eGroupSpec& group : m_device.groups)
            m_out.terminatedText(group.prefix);
        for (const eEnumSpec& enumeration : m_device.enums)
            writeEnum(enumeration);
        for (const eStructSpec& definition : m_device.structs)
            m_out.u8(std::ssize(definition.fields)).terminatedText(definition.name);
        int prefix = 0;
        for (const eGroupSpec& group : m_device.groups)
            m_out.u8(std::ssize(group.channels)).u8(prefix++).terminatedText(group.name);
        for (const eChannelSpec& entry : entries)
            writeEntry(entry);
    }

private:
    void writeValue(eSpecType type, std::int64_t value)
    {
        const int bytes = sampleBytesOf(type);
        if (m_device.version < 4)
            m_out.integer(value, std::min(bytes, 2));
        else
            m_out.integer(value, type == eSpecType::U8x16 ? 1 : bytes);
    }

    void writeEnum(const eEnumSpec& enumeration)
    {
        m_out.u8(static_cast<int>(enumeration.type) | enumeration.isBitfield << 4).terminatedText(enumeration.name);
        m_out.u8(std::ssize(enumeration.values));
        for (const auto& [value, text] : enumeration.values) {
            writeValue(enumeration.isBitfield ? eSpecType::U8 : enumeration.type, value);
            m_out.terminatedText(text);
        }
    }

    void writeEntryHead(const eChannelSpec& entry)
    {
        const bool isEnum = !entry.enumName.empty();
        const bool isStruct = !entry.structName.empty();
        const int code = isEnum ? kEnumCode : isStruct ? kStructCode : static_cast<int>(entry.type);
        m_out.u8(code | entry.count.has_value() << 4 | entry.deviceScaled << 6 | !entry.friendlyName.empty() << 7);
        m_out.u8(static_cast<int>(!entry.unit.empty()) | entry.min.has_value() << 1 | entry.max.has_value() << 2 |
                 (entry.div != 1) << 3 | (entry.mult != 1) << 4 | (entry.ofs != 0) << 5 | entry.link.has_value() << 6 |
                 entry.hexadecimal << 7);
        if (isEnum)
            m_out.u8(positionOfName(m_device.enums, entry.enumName));
        if (isStruct)
            m_out.u8(positionOfName(m_device.structs, entry.structName));
    }

    void writeEntry(const eChannelSpec& entry)
    {
        writeEntryHead(entry);
        if (entry.count)
            m_out.u8(*entry.count);
        if (!entry.unit.empty())
            m_out.u8(std::find(m_units.begin(), m_units.end(), entry.unit) - m_units.begin());
        for (const std::optional<std::int64_t>& limit : {entry.min, entry.max}) {
            if (limit)
                writeValue(valueType(m_device, entry), *limit);
        }
        if (entry.div != 1)
            m_out.u16(codedDivider(entry.div, m_device.version));
        if (entry.mult != 1)
            m_out.u16(entry.mult);
        if (entry.ofs != 0)
            m_out.u16(entry.ofs);
        if (entry.link)
            m_out.u16(m_device.version < 4 ? *entry.link >> 8 | *entry.link << 8 : *entry.link);
        if (entry.hexadecimal)
            m_out.u8(7);
        if (entry.link)
            m_out.terminatedText(entry.suffix);
        m_out.terminatedText(entry.name);
        if (!entry.friendlyName.empty())
            m_out.terminatedText(entry.friendlyName);
    }

    const eDeviceSpec& m_device;
    std::vector<std::string> m_units;
    eByteWriter m_out;
};

void collectChannels(const eDeviceSpec& device, eChannelSpec spec, const std::string& name,
                     std::vector<ePacketChannel>& channels)
{
    if (!spec.structName.empty()) {
        for (const eChannelSpec& field : device.structs[positionOfName(device.structs, spec.structName)].fields)
            collectChannels(device, field, field.name == "^" ? name : name + "/" + field.name, channels);
        return;
    }
    spec.type = valueType(device, spec);
    const int bytes = sampleBytesOf(spec.type);
    for (int element = 1; element <= spec.count.value_or(1); ++element) {
        std::string elementName;
        for (const char letter : name)
            elementName += letter == '$' && spec.count ? std::to_string(element) : std::string(1, letter);
        channels.push_back({elementName, 0, bytes, (bytes + 1) / 2, spec});
    }
}

int widthClassOf(eSpecType type)
{
    return std::min(sampleBytesOf(type), 3) - 1;
}

void writeScaling(eBytes& output, const eDeviceSpec& device, const eUserScalingSpec& scaling)
{
    const bool isSigned =
        scaling.type == eSpecType::S8 || scaling.type == eSpecType::S16 || scaling.type == eSpecType::S32;
    eByteWriter out(output);
    out.u8(isSigned << 7).u8(0).u16(unitIndex(device, scaling.unit)).f32(scaling.multiplier).f32(scaling.offset);
}

void writeListItem(eByteWriter& out, const eListItemSpec& item, int topBits, int valueBytes)
{
    out.u8(topBits << 6 | item.rgb565.has_value() << 5 | std::ssize(item.text)).integer(item.value, valueBytes);
    if (item.rgb565)
        out.u16(*item.rgb565);
    out.bytes(asBytes(item.text));
}

/// Each value in its shortest coding.
eBytes listRecord(const eValueListSpec& list)
{
    eBytes record;
    eByteWriter out(record);
    writeListItem(out, list.defaultItem, list.defaultItem.value, 0);
    int running = list.defaultItem.value;
    for (const eListItemSpec& item : list.items) {
        if (item.value == running)
            writeListItem(out, item, 0, 0);
        else if (std::in_range<std::int8_t>(item.value))
            writeListItem(out, item, 1, 1);
        else if (std::in_range<std::int16_t>(item.value))
            writeListItem(out, item, 2, 2);
        else
            writeListItem(out, item, 3, 4);
        running = item.value + 1;
    }
    return record;
}

}  // namespace

eGroupSpec standardGroup()
{
    eGroupSpec group;
    for (const char* name : {"zero", "one", "undefined", "deleted"})
        group.channels.push_back({name, eSpecType::Bool});
    return group;
}

eGroupSpec unifiedGroup(int count8, int count16, int count32)
{
    return {"Custom",
            "custom/",
            {{.name = "unified8Channels$", .type = eSpecType::U8, .count = count8},
             {.name = "unified16Channels$", .type = eSpecType::U16, .count = count16},
             {.name = "unified32Channels$", .type = eSpecType::U32, .count = count32}}};
}

eDeviceSpec deviceWith(const std::vector<eGroupSpec>& groups)
{
    eDeviceSpec device;
    device.groups.insert(device.groups.end(), groups.begin(), groups.end());
    return device;
}

std::vector<ePacketChannel> packetChannels(const eDeviceSpec& device)
{
    std::vector<ePacketChannel> defined;
    for (const eGroupSpec& group : device.groups) {
        for (const eChannelSpec& channel : group.channels)
            collectChannels(device, channel, group.prefix + channel.name, defined);
    }

    std::vector<ePacketChannel> channels;
    int id = 0;
    for (const int bytes : {1, 16, 4, 2}) {
        if (bytes == 16)
            id = device.fixed512Split ? 512 : id + (4 - id % 4) % 4;
        for (const ePacketChannel& channel : defined) {
            if (channel.sampleBytes != bytes)
                continue;
            channels.push_back(channel);
            channels.back().id = id;
            id += channel.idCount;
        }
    }
    return channels;
}

int packetId(const eDeviceSpec& device, std::string_view name)
{
    const std::vector<ePacketChannel> channels = packetChannels(device);
    return channels[positionOfName(channels, name)].id;
}

int unitIndex(const eDeviceSpec& device, std::string_view unit)
{
    return positionOf(unitsOf(device), unit, [&](const std::string& each) { return each == unit; });
}

int unitCount(const eDeviceSpec& device)
{
    return static_cast<int>(unitsOf(device).size());
}

eBytes sealedPacket(eBytes packet)
{
    const auto put16 = [&](std::size_t offset, std::size_t value) {
        packet.at(offset) = static_cast<std::uint8_t>(value >> 8);
        packet.at(offset + 1) = static_cast<std::uint8_t>(value);
    };
    put16(2, packet.size());
    put16(4, 0);
    put16(4, crc16(packet));
    packet.resize((packet.size() + 7) / 8 * 8);
    return packet;
}

eBytes compressedDictionary(const eBytes& plain)
{
    uLongf size = compressBound(plain.size());
    eBytes packet(kHeadSize + size);
    packet[0] = 0xE3;
    packet[1] = plain[1];
    compress(&packet[kHeadSize], &size, plain.data() + kHeadSize, plain.size() - kHeadSize);
    packet.resize(kHeadSize + size);
    return packet;
}

eBytes dictionaryPacket(const eDeviceSpec& device)
{
    eBytes plain;
    eBaseBufferWriter(device, plain).write();
    return sealedPacket(device.compressed ? compressedDictionary(plain) : plain);
}

eBytes userNamesPacket(const std::vector<std::string>& names, int version)
{
    eBytes packet;
    eByteWriter out(packet);
    out.u8(0xE9).u8(version).zeros(8).u16(std::ssize(names));
    for (const std::string& name : names)
        out.u8(std::ssize(name)).bytes(asBytes(name));
    return sealedPacket(packet);
}

eBytes unifiedNamesPacket(const eDeviceSpec& device, const std::vector<eUserChannelSpec>& channels)
{
    constexpr std::ptrdiff_t kLongText = 31;
    constexpr int kScalingSize = 12;
    std::array<eBytes, 3> scalings;
    eBytes texts;
    eByteWriter text(texts);
    for (const eUserChannelSpec& channel : channels) {
        for (const eUserScalingSpec& scaling : channel.scalings)
            writeScaling(scalings[widthClassOf(scaling.type)], device, scaling);
        const bool isStruct = !channel.structName.empty();
        const int kind = isStruct ? 7 : widthClassOf(channel.scalings.at(0).type) + 1;
        const std::ptrdiff_t length = std::ssize(channel.name);
        text.u8(kind << 5 | std::min(length, kLongText));
        if (length >= kLongText)
            text.u8(length);
        if (isStruct)
            text.u8(positionOfName(device.structs, channel.structName));
        text.bytes(asBytes(channel.name));
    }

    eBytes packet;
    eByteWriter out(packet);
    out.u8(0xE9).u8(22).zeros(8);
    for (const eBytes& records : scalings)
        out.u16(std::ssize(records) / kScalingSize);
    out.zeros(8).u16(std::ssize(texts)).zeros(2);
    out.bytes(scalings[0]).bytes(scalings[1]).bytes(scalings[2]).bytes(texts);
    return sealedPacket(packet);
}

eBytes extendedPacket(const eDeviceSpec& device, const std::vector<eCookieSpec>& cookies,
                      const std::vector<eValueListSpec>& lists)
{
    eBytes packet;
    eByteWriter out(packet);
    out.u8(0xEE).zeros(6).u8(std::ssize(lists));
    for (const eCookieSpec& cookie : cookies) {
        const int code = cookie.list ? unitCount(device) + *cookie.list : unitIndex(device, cookie.unit);
        out.u16(code << 3 | cookie.decimals);
    }
    eBytes records;
    for (const eValueListSpec& list : lists) {
        const eBytes record = listRecord(list);
        out.u16(list.isBitfield << 15 | std::ssize(record));
        eByteWriter(records).bytes(record);
    }
    out.bytes(records);
    return sealedPacket(packet);
}
