#include "Engine/Store/Dictionary/BaseBufferDecoder.h"

#include "Engine/Base/ByteReader.h"
#include "Engine/Base/Text.h"
#include "Engine/Store/Dictionary/DictionaryRefusal.h"

#include <algorithm>
#include <numeric>

#include <zlib.h>

namespace {

constexpr std::uint8_t kCompressedMagic = 0xE3;
constexpr std::size_t kUncompressedHeadSize = 6;
constexpr std::size_t kMaxInflatedSize = 262144;
constexpr std::size_t kCountsOffset = 10;
constexpr std::size_t kMaxStringBytes = 255;
constexpr int kNoStoredLink = 0xFFFF;

/// Earlier versions store no value in more than two bytes, and links in little-endian order.
constexpr int kVersionWithWideValues = 4;

constexpr unsigned kTypeCodeMask = 0x0F;
constexpr unsigned kBitfieldFlag = 0x10;

enum eEntryFlag : unsigned { eIS_ARRAY = 0x10, eDEVICE_SCALED = 0x40, eHAS_FRIENDLY_NAME = 0x80 };

enum eEntryField : unsigned {
    eHAS_UNIT = 0x01,
    eHAS_MIN = 0x02,
    eHAS_MAX = 0x04,
    eHAS_DIV = 0x08,
    eHAS_MULT = 0x10,
    eHAS_OFS = 0x20,
    eHAS_LINK = 0x40,
    eHAS_FORMAT = 0x80,
};

/// The head stays as it is; the rest is one zlib stream. Gives nothing when that is damaged or too long.
eBytes inflateBaseBuffer(eByteSpan packet)
{
    if (packet.size() < kUncompressedHeadSize)
        return {};
    eBytes plain(kMaxInflatedSize);
    std::copy_n(packet.begin(), kUncompressedHeadSize, plain.begin());
    const eByteSpan stream = packet.subspan(kUncompressedHeadSize);
    uLongf size = kMaxInflatedSize - kUncompressedHeadSize;
    if (uncompress(&plain[kUncompressedHeadSize], &size, stream.data(), stream.size()) != Z_OK)
        return {};
    plain.resize(kUncompressedHeadSize + size);
    return plain;
}

/// Above 50000, the last decimal digit is a power of ten.
std::uint32_t decodeDivider(unsigned stored)
{
    constexpr unsigned kLargestPlainDivider = 50000;
    if (stored <= kLargestPlainDivider)
        return stored;
    const unsigned coded = stored - kLargestPlainDivider;
    std::uint64_t divider = coded / 10;
    for (unsigned power = 0; power < coded % 10; ++power)
        divider *= 10;
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(divider, UINT32_MAX));
}

/// Before version 20 limits are physical values, and those of the wide types mean nothing.
void convertOldLimits(eDictEntry& entry, eDictType valueType)
{
    const bool isPlain32 = !entry.isArray && (entry.type == eDictType::U32 || entry.type == eDictType::S32);
    if (isPlain32) {
        constexpr std::uint32_t kGpsDivider = 10'000'000;
        if (entry.div == (kGpsDivider & UINT16_MAX))
            entry.div = kGpsDivider;
        entry.min = storageLimits(storageTypeOf(entry.type)).min;
        entry.max = INT32_MAX;
    } else if (!entry.isArray && entry.type == eDictType::U8x16) {
        entry.min = 0;
        entry.max = UINT8_MAX;
    } else {
        const eRawLimits bounds = storageLimits(valueType == eDictType::U32 ? eStorageType::U32 : eStorageType::S32);
        for (std::int64_t* limit : {&entry.min, &entry.max})
            *limit = std::clamp((*limit - entry.ofs) * entry.div / entry.mult, bounds.min, bounds.max);
    }
}

class eDecoder {
public:
    explicit eDecoder(eByteSpan plain) : m_input(plain) {}

    std::optional<eStoredBaseBuffer> decode(wxString& error)
    {
        readSections();
        if (sound())
            return eStoredBaseBuffer{std::move(m_content), std::move(m_structFieldCounts)};
        error = damagedDictionaryText(m_input.ok() ? m_fault : "it ends too early");
        return std::nullopt;
    }

private:
    [[nodiscard]] bool sound() const { return m_input.ok() && !m_fault; }

    bool require(bool condition, const char* fault)
    {
        if (!condition && !m_fault)
            m_fault = fault;
        return condition;
    }

    template <typename Read>
    void repeat(int count, Read read)
    {
        for (int i = 0; i < count && sound(); ++i)
            read();
    }

    void readSections()
    {
        m_input.skip(1);
        m_content.version = m_input.u8();
        m_content.version20 = m_content.version >= kBaseBufferVersion20;
        m_input.skip(kCountsOffset - 2);
        const int unitCount = m_input.u8();
        const int prefixCount = m_input.u8();
        const int groupCount = m_input.u8();
        const int enumCount = m_input.u8();
        const int entryCount = m_input.u16();
        int structCount = 0;
        if (m_content.version20) {
            structCount = m_input.u8();
            m_input.skip(7);
        }

        repeat(unitCount, [&] { m_content.units.push_back(readString()); });
        repeat(prefixCount, [&] { m_content.prefixes.push_back(readString()); });
        repeat(enumCount, [&] { readEnum(); });
        repeat(structCount, [&] { readStruct(); });
        int start = std::accumulate(m_structFieldCounts.begin(), m_structFieldCounts.end(), 0);
        repeat(groupCount, [&] { start += readGroup(start); });
        require(start <= entryCount, "its groups need more channels than it has");
        repeat(entryCount, [&] { readEntry(); });
    }

    /// The longest strings have no terminator.
    wxString readString()
    {
        const std::string_view ahead = asText(m_input.rest()).substr(0, kMaxStringBytes);
        const bool terminated = ahead.find('\0') != std::string_view::npos;
        const std::string_view bytes = terminated ? m_input.terminatedText() : m_input.text(kMaxStringBytes);
        if (bytes.empty())
            return {};
        return m_content.version20 ? fromUtf8(bytes) : wxString::From8BitData(bytes.data(), bytes.size());
    }

    std::int64_t readValue(eDictType type)
    {
        const bool wide = m_content.version >= kVersionWithWideValues;
        switch (type) {
        case eDictType::U8:
        case eDictType::Bool: return m_input.u8();
        case eDictType::S8: return m_input.s8();
        case eDictType::U16: return m_input.u16();
        case eDictType::S16: return m_input.s16();
        case eDictType::U32: return wide ? m_input.u32() : m_input.u16();
        case eDictType::S32: return wide ? m_input.s32() : m_input.s16();
        case eDictType::U8x16: return wide ? m_input.u8() : m_input.u16() & UINT8_MAX;
        default: return 0;
        }
    }

    eDictType typeOf(unsigned flags, eDictType highest)
    {
        const auto type = static_cast<eDictType>(flags & kTypeCodeMask);
        return require(type <= highest, "it uses an unknown type") ? type : eDictType::U8;
    }

    int readIndex(std::size_t listSize, const char* fault)
    {
        const std::uint8_t index = m_input.u8();
        require(index < listSize, fault);
        return index;
    }

    void readEnum()
    {
        eDictEnum& enumeration = m_content.enums.emplace_back();
        const unsigned flags = m_input.u8();
        enumeration.type = typeOf(flags, eDictType::U8x16);
        enumeration.isBitfield = flags & kBitfieldFlag;
        enumeration.name = readString();
        repeat(m_input.u8(), [&] {
            const auto value = static_cast<int>(readValue(enumeration.isBitfield ? eDictType::U8 : enumeration.type));
            enumeration.values.push_back({readString(), value});
        });
    }

    void readStruct()
    {
        m_structFieldCounts.push_back(m_input.u8());
        readString();  // entries name a struct by its position
    }

    int readGroup(int start)
    {
        eDictGroup& group = m_content.groups.emplace_back();
        group.start = start;
        group.count = m_input.u8();
        group.prefixIndex = readIndex(m_content.prefixes.size(), "a group has an unknown prefix");
        group.name = readString();
        return group.count;
    }

    void readEntry()
    {
        eDictEntry& entry = m_content.entries.emplace_back();
        const unsigned flags = m_input.u8();
        const unsigned fields = m_input.u8();
        entry.type = typeOf(flags, eDictType::Struct);
        entry.isArray = flags & eIS_ARRAY;
        entry.deviceScaled = flags & eDEVICE_SCALED;
        entry.hasFriendlyName = flags & eHAS_FRIENDLY_NAME;
        if (entry.type == eDictType::Enum)
            entry.enumIndex = readIndex(m_content.enums.size(), "a channel has an unknown enumeration");
        if (entry.type == eDictType::Struct)
            entry.structIndex = readIndex(m_structFieldCounts.size(), "a channel has an unknown struct");
        if (!sound())
            return;

        readNumbers(entry, fields);
        readTexts(entry, fields & eHAS_LINK);
        if (!m_content.version20)
            convertOldLimits(entry, m_content.entryType(entry));
    }

    void readNumbers(eDictEntry& entry, unsigned fields)
    {
        if (entry.isArray)
            entry.count = m_input.u8();
        if (fields & eHAS_UNIT)
            entry.unit = readIndex(m_content.units.size(), "a channel has an unknown unit");
        else if (m_content.units.empty())
            entry.unit = kNoDictIndex;

        const eDictType valueType = m_content.entryType(entry);
        const eRawLimits limits = storageLimits(storageTypeOf(valueType));
        entry.min = fields & eHAS_MIN ? readValue(valueType) : limits.min;
        entry.max = fields & eHAS_MAX ? readValue(valueType) : limits.max;
        if (fields & eHAS_DIV) {
            const unsigned stored = m_input.u16();
            entry.div = std::max<std::uint32_t>(m_content.version20 ? decodeDivider(stored) : stored, 1);
        }
        if (fields & eHAS_MULT)
            entry.mult = std::max<int>(m_input.u16(), 1);
        if (fields & eHAS_OFS)
            entry.ofs = m_input.s16();
        if (fields & eHAS_LINK) {
            const auto order = m_content.version < kVersionWithWideValues ? std::endian::little : std::endian::big;
            const int link = m_input.read<std::uint16_t>(order);
            entry.link = link == kNoStoredLink ? kNoDictIndex : link;
        }
        if (fields & eHAS_FORMAT)
            entry.format = m_input.u8();
    }

    void readTexts(eDictEntry& entry, bool hasLink)
    {
        if (hasLink)
            entry.suffix = readString();
        entry.name = readString();
        entry.friendlyName = entry.hasFriendlyName && !hasLink ? readString() : entry.name;
        entry.linkText = entry.hasFriendlyName && hasLink ? readString() : entry.suffix;
    }

    eByteReader m_input;
    const char* m_fault = nullptr;
    eBaseBuffer m_content;
    std::vector<int> m_structFieldCounts;
};

}  // namespace

std::optional<eStoredBaseBuffer> decodeBaseBuffer(eByteSpan packet, wxString& error)
{
    if (packet.empty() || packet.front() != kCompressedMagic)
        return eDecoder(packet).decode(error);

    const eBytes plain = inflateBaseBuffer(packet);
    if (plain.empty()) {
        error = damagedDictionaryText("it cannot be decompressed");
        return std::nullopt;
    }
    return eDecoder(plain).decode(error);
}
