#include "Engine/Store/Dictionary/UserPackets.h"

#include "Engine/Base/ByteReader.h"
#include "Engine/Base/Text.h"
#include "Engine/Base/Trace.h"
#include "Engine/Channels/UnitRegistry.h"

#include <algorithm>

namespace {

constexpr std::size_t kNameCountsOffset = 10;
constexpr int kFirstUtf8NamesVersion = 10;
constexpr int kFirstUnifiedNamesVersion = 22;

constexpr unsigned kTextLengthMask = 0x1F;

/// A reader of the packet without its padding, placed at `offset`.
eByteReader packetReader(eByteSpan packet, std::size_t offset)
{
    eByteReader head(packet);
    head.skip(2);
    eByteReader input(packet.first(std::min<std::size_t>(head.u16(), packet.size())));
    input.seek(offset);
    return input;
}

eDeviceEntry namedRecord(const wxString& name)
{
    eDeviceEntry record;
    record.displayName = record.name = record.fullName = name;
    return record;
}

void readUserNamesV1(eByteSpan packet, int version, int names, std::vector<eDeviceEntry>& records)
{
    eByteReader input = packetReader(packet, kNameCountsOffset);
    const int count = std::min<int>(input.u16(), names);
    records.resize(std::max<std::size_t>(records.size(), names));
    for (int i = 0; i < count; ++i) {
        const std::string_view text = input.text(input.u8());
        if (!input.ok())
            return;
        records[i] = namedRecord(version >= kFirstUtf8NamesVersion ? fromUtf8(text) : fromWindows1252(text));
    }
}

/// The names packet of devices with unified channels: a scaling record for each channel, sorted into the classes
/// of 8, 16 and 32 bits, then the names, each of which takes the next record of its class.
class eUnifiedNamesReader {
public:
    explicit eUnifiedNamesReader(const eBaseBuffer& log) : m_log(log) {}

    std::vector<eDeviceEntry> read(eByteSpan packet)
    {
        eByteReader input = packetReader(packet, kNameCountsOffset);
        const std::array<int, kClassCount> counts{input.u16(), input.u16(), input.u16()};
        input.seek(kTextSizeOffset);
        const int textSize = input.u16();
        debugTrace("unifiedChannelCounts[]: %i,%i,%i\n", counts[0], counts[1], counts[2]);
        debugTrace("typesNames: %i\n", textSize);

        input.seek(kScalingOffset);
        for (int i = 0; i < kClassCount; ++i)
            m_classes[i].scalings = eByteReader(input.bytes(counts[i] * kScalingSize));
        eByteReader texts(input.bytes(std::min<std::size_t>(textSize, input.remaining())));
        while (texts.remaining() > 0 && readItem(texts)) {
        }
        return joinClasses();
    }

private:
    static constexpr int kClassCount = 3;
    static constexpr std::size_t kTextSizeOffset = 24;
    static constexpr std::size_t kScalingOffset = 28;
    static constexpr std::size_t kScalingSize = 12;
    static constexpr int kStructItem = 7;

    struct eClass {
        eByteReader scalings{eByteSpan()};
        std::vector<eDeviceEntry> records;
    };

    bool readItem(eByteReader& texts)
    {
        const unsigned header = texts.u8();
        const int kind = static_cast<int>(header >> 5);
        const std::size_t length =
            (header & kTextLengthMask) == kTextLengthMask ? texts.u8() : header & kTextLengthMask;
        const std::size_t structIndex = kind == kStructItem ? texts.u8() : 0;
        const wxString name = fromUtf8(texts.text(length));
        if (!texts.ok())
            return false;
        if (kind >= 1 && kind <= kClassCount)
            return addRecord(kind - 1, namedRecord(name));
        if (kind == kStructItem && structIndex < m_log.structFields.size())
            return addStructInstance(name, m_log.structFields[structIndex]);
        return true;
    }

    bool addStructInstance(const wxString& name, const std::vector<eDictEntry>& fields)
    {
        for (const eDictEntry& field : fields) {
            eDeviceEntry record = namedRecord(name);
            if (field.name != "^") {
                record.fullName += "/" + field.name;
                record.displayName += " " + field.friendlyName;
            }
            const int sampleBytes = storageBytes(storageTypeOf(m_log.entryType(field)));
            if (!addRecord(std::min(sampleBytes, kClassCount) - 1, std::move(record)))
                return false;
        }
        return true;
    }

    bool addRecord(int classIndex, eDeviceEntry record)
    {
        constexpr std::uint32_t kUnitIndexMask = 0x3FF;
        eClass& target = m_classes[classIndex];
        for (std::uint32_t& word : record.scalingWords)
            word = target.scalings.u32();
        if (!target.scalings.ok())
            return false;

        const auto [typeAndUnit, multiplier, offset] = record.scalingWords;
        const bool isSigned = typeAndUnit >> 31;
        record.rawType = static_cast<eStorageType>(2 * classIndex + isSigned);
        record.hasScaling = true;
        record.multiplier = std::bit_cast<float>(multiplier);
        record.offset = std::bit_cast<float>(offset);
        setRecordUnit(record, m_log.unitText(static_cast<int>(typeAndUnit & kUnitIndexMask)));
        target.records.push_back(std::move(record));
        return true;
    }

    /// Each class fills exactly its unified array: a surplus name would shift all those of the next class.
    std::vector<eDeviceEntry> joinClasses()
    {
        const bool hasUnifiedArrays = m_log.unifiedCounts != std::array<int, kClassCount>{};
        std::vector<eDeviceEntry> all;
        for (int i = 0; i < kClassCount; ++i) {
            std::vector<eDeviceEntry>& records = m_classes[i].records;
            if (hasUnifiedArrays)
                records.resize(m_log.unifiedCounts[i]);
            all.insert(all.end(), records.begin(), records.end());
        }
        return all;
    }

    const eBaseBuffer& m_log;
    std::array<eClass, kClassCount> m_classes;
};

/// To 0xAABBGGRR.
std::int32_t rgb565ToColour(unsigned rgb565)
{
    const unsigned red = (rgb565 >> 11) * 255 / 31;
    const unsigned green = (rgb565 >> 5 & 0x3F) * 255 / 63;
    const unsigned blue = (rgb565 & 0x1F) * 255 / 31;
    return static_cast<std::int32_t>(0xFF000000 | blue << 16 | green << 8 | red);
}

/// What ends every item of a value list.
struct eItemLabel {
    std::int32_t colour = kNoParamColour;
    wxString text;

    [[nodiscard]] wxString traceText() const
    {
        return formatText("#%02X%02X%02X --- '%s'", colour & 0xFF, colour >> 8 & 0xFF, colour >> 16 & 0xFF, text);
    }
};

eItemLabel readLabel(eByteReader& input, unsigned header)
{
    constexpr unsigned kHasColour = 0x20;
    return {header & kHasColour ? rgb565ToColour(input.u16()) : kNoParamColour,
            fromUtf8(input.text(header & kTextLengthMask))};
}

/// Values are kept in 16 bits.
std::int16_t readItemValue(eByteReader& input, unsigned coding, int runningValue)
{
    switch (coding) {
    case 0: return static_cast<std::int16_t>(runningValue);
    case 1: return input.s8();
    case 2: return input.s16();
    default: return static_cast<std::int16_t>(input.s32());
    }
}

void parseRecordItems(eByteSpan record, eParamList& list)
{
    eByteReader input(record);
    const unsigned firstHeader = input.u8();
    const eItemLabel fallback = readLabel(input, firstHeader);
    if (input.ok()) {
        list.defaultName = fallback.text;
        list.defaultColour = fallback.colour;
    }
    debugTraceA2W("    --- default: --- %s\n", fallback.traceText());

    int runningValue = static_cast<int>(firstHeader >> 6);
    while (input.remaining() > 0) {
        const unsigned header = input.u8();
        const int value = readItemValue(input, header >> 6, runningValue);
        const eItemLabel label = readLabel(input, header);
        if (!input.ok())
            return;
        debugTraceA2W("    --- #%i: value=%i --- %s\n", static_cast<int>(list.items.size()), value, label.traceText());
        list.addItem(label.text, label.text, label.text, value, label.colour);
        runningValue = value + 1;
    }
}

std::vector<eScalingCookie> readCookies(eByteReader& input, const eBaseBuffer& log)
{
    std::vector<eScalingCookie> cookies;
    for (const eDictEntry& entry : log.entries) {
        for (int element = 0; entry.deviceScaled && element < entry.count; ++element) {
            const int cookie = input.u16();
            cookies.push_back({cookie & 0x07, cookie >> 3 & 0xFF});
        }
    }
    return cookies;
}

}  // namespace

void setRecordUnit(eDeviceEntry& record, const wxString& unitText)
{
    const eUnitId unit = theUnitRegistry.findUnitNormalised(unitText);
    record.unitText = unitText;
    record.quantity = unit.quantity;
    record.unit = unit.unit;
}

void parseUserNamesPacket(eByteSpan packet, const eBaseBuffer& log, std::vector<eDeviceEntry>& records)
{
    const int version = packetReader(packet, 1).u8();
    if (version >= kFirstUnifiedNamesVersion)
        records = eUnifiedNamesReader(log).read(packet);
    else
        readUserNamesV1(packet, version, log.names, records);
}

std::optional<eExtendedPacket> parseExtendedPacket(eByteSpan packet, const eBaseBuffer& log)
{
    constexpr std::size_t kRecordCountOffset = 7;
    constexpr unsigned kIsBitfield = 0x8000;
    constexpr unsigned kRecordSizeMask = 0x0FFF;

    debugTraceA2W("==============================\n");
    eByteReader input = packetReader(packet, kRecordCountOffset);
    const std::size_t recordCount = input.u8();
    eExtendedPacket result;
    result.cookies = readCookies(input, log);
    eByteReader descriptors(input.bytes(2 * recordCount));
    if (!input.ok()) {
        debugTrace("Corrupted extended packet.\n");
        return std::nullopt;
    }

    debugTrace("---- records:\n");
    for (std::size_t i = 0; i < recordCount; ++i) {
        const unsigned descriptor = descriptors.u16();
        const eByteSpan record = input.bytes(descriptor & kRecordSizeMask);
        if (!input.ok())
            return std::nullopt;
        eParamList& list = result.lists.emplace_back();
        list.isBitfield = descriptor & kIsBitfield;
        debugTraceA2W("record #%i --- %i items --- %s\n", static_cast<int>(i), static_cast<int>(record.size()),
                      list.isBitfield ? "bitfield" : "enum");
        parseRecordItems(record, list);
    }
    return result;
}
